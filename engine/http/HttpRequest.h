#pragma once
#include <functional>
#include <string>

namespace eng {

class HttpClient;

// One GET or POST sent through an HttpClient. The client fills it in from Poll() on the main
// thread; callers either watch IsDone() across frames or register OnDone. Nothing here blocks.
class HttpRequest {
  public:
    using DoneCallback = std::function<void(const HttpRequest&)>;

    explicit HttpRequest(std::string url);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_; }
    // Done, and answered with a status below 400 (no transport error, not cancelled).
    bool Succeeded() const { return done_ && error_.empty(); }
    // The response body; for an HTTP error status it is the server's error page.
    const std::string& Body() const { return body_; }
    // Empty on success; "timeout", "cancelled", "HTTP 404" or libcurl's description otherwise.
    const std::string& Error() const { return error_; }
    // The last HTTP status received, 0 when none arrived.
    long Status() const { return status_; }

    // Runs once when the request finishes, from HttpClient::Poll (or at once if it already has).
    // A cancelled request never calls back: whoever cancelled it already knows.
    void OnDone(DoneCallback callback);

    // Stops waiting for the answer: the request reads as done with the error "cancelled" at
    // once; the client lets go of the transfer on its next Poll.
    void Cancel();
    bool IsCancelled() const { return cancelled_; }

  private:
    friend class HttpClient;

    void Finish(long status, std::string body, std::string error);

    std::string url_;
    std::string body_;
    std::string error_;
    DoneCallback callback_;
    long status_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace eng
