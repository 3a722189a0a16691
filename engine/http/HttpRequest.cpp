#include "engine/http/HttpRequest.h"

#include <utility>

namespace eng {

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

void HttpRequest::OnDone(DoneCallback callback) {
    if (cancelled_) return;
    if (done_) {
        if (callback) callback(*this);
        return;
    }
    callback_ = std::move(callback);
}

void HttpRequest::Cancel() {
    if (done_) return;
    cancelled_ = true;
    callback_ = nullptr;
    Finish(status_, std::move(body_), "cancelled");
}

void HttpRequest::Finish(long status, std::string body, std::string error) {
    done_ = true;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    // Moved out first so it can never run twice, even if it starts another request.
    DoneCallback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback && !cancelled_) callback(*this);
}

}  // namespace eng
