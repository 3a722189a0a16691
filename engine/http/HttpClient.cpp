/*
 * Runs HTTP requests side by side on one libcurl multi handle, moved along by repeated calls to
 * Poll. Start configures an easy handle, adds it to the multi handle and returns a request, which
 * is already finished if the setup failed. Poll advances the transfers, collects those that ended
 * and only then finishes their requests. transfers_ owns the running transfers; Release has to run
 * before an entry is dropped, because destroying a Transfer does not free its curl handles.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// libcurl holds raw pointers to this object and its error buffer, so it must keep its address
// while the transfer runs. That is why transfers_ stores unique_ptrs: the vector can grow without
// moving the Transfer itself.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;  // libcurl reads it in place, so it lives as long as the transfer
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr const char* AllowedProtocols = "http,https";
constexpr double MaxTimeoutSeconds = 24.0 * 60.0 * 60.0;

bool GlobalInit() {
    // A function-local static runs the initialisation once however many clients are made, and a
    // failure is remembered for later ones.
    static const bool ok = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("HttpClient: curl_global_init failed");
            return false;
        }
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        // Without an asynchronous resolver a name lookup would stall the frame inside Poll.
        if (!info || !(info->features & CURL_VERSION_ASYNCHDNS))
            Log::Warning("HttpClient: libcurl resolves host names synchronously; lookups may stall a frame");
        return true;
    }();
    return ok;
}

// Enforces the limit on the bytes really received, after decompression, which a declared length
// cannot guarantee. With a limit of 100 and 90 bytes stored, 10 more are taken and 11 abort the
// transfer. Comparing with the room left avoids overflowing a sum, and the min keeps the
// subtraction from wrapping.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > transfer->maxBodyBytes - std::min(transfer->maxBodyBytes, transfer->body.size())) {
        transfer->tooLarge = true;
        return 0;  // anything short of `bytes` makes libcurl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

long TimeoutMilliseconds(double timeoutSeconds) {
    // Written as a negation so that NaN gets the default too, along with zero and negative values.
    if (!(timeoutSeconds > 0.0)) timeoutSeconds = HttpClient::DefaultTimeoutSeconds;
    // The lower bound matters because libcurl reads 0 ms as no timeout: 0.0002 s becomes 1 ms
    // instead of rounding to 0. The upper bound gives 86400000 ms, which fits a 32-bit long.
    timeoutSeconds = std::clamp(timeoutSeconds, 0.001, MaxTimeoutSeconds);
    return std::lround(timeoutSeconds * 1000.0);
}

bool Escape(CURL* easy, const std::string& text, std::string& out) {
    // curl_easy_escape takes its length as an int, so longer text is refused rather than cut.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    if (text.empty()) return true;
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped) return false;
    out += escaped;
    curl_free(escaped);
    return true;
}

bool EncodeForm(CURL* easy, const HttpClient::Form& form, std::string& out) {
    for (const auto& [key, value] : form) {
        // Each pair adds at least '=', so an empty string means the first pair even when its key
        // is empty. The pairs a: "1 2" and b: "" give a=1%202&b=.
        if (!out.empty()) out += '&';
        if (!Escape(easy, key, out)) return false;
        out += '=';
        if (!Escape(easy, value, out)) return false;
    }
    return true;
}

std::string TransportError(CURLcode code, const HttpClient::Transfer& transfer) {
    // Comes first because an abort by WriteBody reaches here as a general write error that would
    // hide the real cause.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "response too large";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timeout";
    if (transfer.errorBuffer[0] != '\0') return transfer.errorBuffer;
    return curl_easy_strerror(code);
}

}  // namespace

HttpClient::HttpClient(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    if (GlobalInit()) multi_ = curl_multi_init();
    if (!multi_) Log::Error("HttpClient: could not create a curl multi handle; requests will fail");
}

HttpClient::~HttpClient() {
    // The easy handles have to leave the multi handle before it is cleaned up.
    CancelAll();
    if (multi_) curl_multi_cleanup(multi_);
}

// Never returns null; failures are reported through the returned request. A null form leaves
// libcurl's default GET, while any form, even an empty one, makes a POST.
std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, const Form* form,
                                               double timeoutSeconds, std::size_t maxBodyBytes) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!multi_) {
        request->Finish(0, {}, "HTTP client unavailable");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBodyBytes = BodyLimit(maxBodyBytes);
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        request->Finish(0, {}, "could not create a transfer");
        return request;
    }

    // Every option is checked: a libcurl that ignored the protocol or verification settings
    // must not send the request at all.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, AllowedProtocols) == CURLE_OK;
    // Redirects have their own protocol list, so a server cannot send the client on to another
    // scheme.
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    // 2 requires the certificate to match the host name.
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Keeps libcurl from using signals for timeouts, which would affect the whole process.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(timeoutSeconds)) == CURLE_OK;
    // Stops early when the server declares too large a body; WriteBody covers undeclared lengths.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(transfer->maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) == CURLE_OK;
    if (ok && form) {
        ok = EncodeForm(easy, *form, transfer->postBody);
        transfer->headers = curl_slist_append(nullptr, "Content-type: application/x-www-form-urlencoded");
        ok = ok && transfer->headers;
        ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers) == CURLE_OK;
        // Giving the size explicitly keeps libcurl from measuring the body with strlen.
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(transfer->postBody.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str()) == CURLE_OK;
    }
    if (!ok || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        Log::Warning("HttpClient: could not set up a request");
        // Cleaned up by hand, since Release would also remove the handle from multi_, which it
        // never joined.
        if (transfer->headers) curl_slist_free_all(transfer->headers);
        curl_easy_cleanup(easy);
        request->Finish(0, {}, "could not set up the request");
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void HttpClient::Release(Transfer& transfer) {
    // The order matters: the handle leaves multi_ before it is destroyed, and the header list is
    // freed last because the easy handle refers to it.
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    if (transfer.headers) curl_slist_free_all(transfer.headers);
    transfer.easy = nullptr;
    transfer.headers = nullptr;
}

void HttpClient::DropCancelled() {
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& transfer) {
        // Poll takes out the transfers it finishes itself, so a request that is done while still
        // listed was ended from outside. Its handles stay open until the next Poll.
        if (!transfer->request->IsDone()) return false;
        Release(*transfer);
        return true;
    });
}

void HttpClient::Poll() {
    DropCancelled();
    if (transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(multi_, &running);

    struct Finished {
        std::shared_ptr<HttpRequest> request;
        long status = 0;
        std::string body;
        std::string error;
    };
    std::vector<Finished> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& transfer) {
            return transfer->easy == message->easy_handle;
        });
        if (found == transfers_.end()) continue;
        Transfer& transfer = **found;
        // Copied now because the message is no longer valid once Release removes the handle.
        const CURLcode code = message->data.result;
        Finished done;
        done.request = std::move(transfer.request);
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &done.status);
        if (code == CURLE_OK) {
            done.body = std::move(transfer.body);
            // An HTTP error still delivers its body: a 404 finishes with status 404, the received
            // body and the error "HTTP 404".
            if (done.status >= 400) done.error = "HTTP " + std::to_string(done.status);
        } else {
            done.error = TransportError(code, transfer);
        }
        Release(transfer);
        transfers_.erase(found);
        finished.push_back(std::move(done));
    }

    // Callbacks run only once the bookkeeping is settled, so they may start or cancel requests.
    for (Finished& done : finished) {
        // A callback run earlier in this loop may have cancelled this request.
        if (!done.request->IsDone())
            done.request->Finish(done.status, std::move(done.body), std::move(done.error));
    }
}

void HttpClient::CancelAll() {
    for (auto& transfer : transfers_) {
        transfer->request->Cancel();
        Release(*transfer);
    }
    transfers_.clear();
}

}  // namespace eng
