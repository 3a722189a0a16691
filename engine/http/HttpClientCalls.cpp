// The client's calls that read the same on the desktop (curl) and in the browser (fetch); each
// platform's HttpClient.cpp holds how a transfer is made.
#include <algorithm>

#include "engine/http/HttpClient.h"

namespace eng {

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds,
                                             std::size_t maxBodyBytes) {
    return Start(url, nullptr, timeoutSeconds, maxBodyBytes);
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const Form& form, double timeoutSeconds,
                                              std::size_t maxBodyBytes) {
    return Start(url, &form, timeoutSeconds, maxBodyBytes);
}

std::size_t HttpClient::BodyLimit(std::size_t requested) const {
    return requested > 0 ? std::min(requested, maxBodyBytes_) : maxBodyBytes_;
}

}  // namespace eng
