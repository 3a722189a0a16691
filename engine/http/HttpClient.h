#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/HttpRequest.h"

namespace eng {

// HTTP over libcurl's multi interface, driven by Poll() once a frame so that no network wait
// ever lands on the frame. Only http and https are spoken (also across redirects), so an
// address read from a data file cannot reach local files; TLS certificates and host names are
// always verified.
class HttpClient {
  public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    static constexpr double DefaultTimeoutSeconds = 10.0;
    static constexpr std::size_t DefaultMaxBodyBytes = 8u * 1024u * 1024u;
    static constexpr long MaxRedirects = 5;

    explicit HttpClient(std::size_t maxBodyBytes = DefaultMaxBodyBytes);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A request that cannot even be set up comes back already done, with the reason as error.
    // A timeout of zero or less means the default: a request without one could wait forever.
    // maxBodyBytes (0: the client's own limit, and never above it) makes a longer answer fail
    // with "response too large" before it is read whole.
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = DefaultTimeoutSeconds,
                                     std::size_t maxBodyBytes = 0);
    // The form goes out URL-encoded as "application/x-www-form-urlencoded".
    std::shared_ptr<HttpRequest> Post(const std::string& url, const Form& form,
                                      double timeoutSeconds = DefaultTimeoutSeconds,
                                      std::size_t maxBodyBytes = 0);

    // Moves every transfer along without waiting and finishes those that are complete, running
    // their callbacks here, on the calling thread.
    void Poll();
    // Cancels every request in flight (they read "cancelled"; no callbacks run).
    void CancelAll();

    std::size_t ActiveCount() const { return transfers_.size(); }

    // One transfer in flight; defined in the source, where libcurl's callbacks reach it.
    struct Transfer;

  private:
    std::shared_ptr<HttpRequest> Start(const std::string& url, const Form* form, double timeoutSeconds,
                                       std::size_t maxBodyBytes);
    // A request's body limit: its own when it names one, never above the client's.
    std::size_t BodyLimit(std::size_t requested) const;
    void Release(Transfer& transfer);
    void DropCancelled();

    // CURLM*, kept opaque so curl.h stays out of every includer; the browser's client has none.
    [[maybe_unused]] void* multi_ = nullptr;
    std::size_t maxBodyBytes_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace eng
