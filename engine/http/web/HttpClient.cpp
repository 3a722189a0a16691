#include "engine/http/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

// The browser's side: requests go through the browser's fetch (emscripten's fetch library), so the
// page's origin rules, TLS and certificates are the browser's own. The browser answers between
// frames; its answer waits in the transfer until Poll hands it to the request, so callbacks still
// run from Poll on the main thread, as on the desktop.
namespace eng {

struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    std::string postBody;  // read by the browser when the request is sent
    std::size_t maxBodyBytes = 0;
    bool answered = false;
    long status = 0;
    std::string body;
    std::string error;
    double startedMs = 0;
    double timeoutMs = 0;
};

namespace {

constexpr double MaxTimeoutSeconds = 24.0 * 60.0 * 60.0;

double TimeoutMilliseconds(double timeoutSeconds) {
    if (!(timeoutSeconds > 0.0)) timeoutSeconds = HttpClient::DefaultTimeoutSeconds;
    return std::round(std::clamp(timeoutSeconds, 0.001, MaxTimeoutSeconds) * 1000.0);
}

// http and https, or an address relative to the page (same origin); nothing that could reach
// local files or run script (file:, data:, blob:, javascript:).
bool AllowedUrl(const std::string& url) {
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) return !url.empty();
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

void PercentEncode(const std::string& text, std::string& out) {
    static const char* Hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
}

void OnAnswer(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<HttpClient::Transfer*>(fetch->userData);
    if (!transfer || transfer->answered) return;
    transfer->answered = true;
    transfer->status = fetch->status;
    if (fetch->status == 0) {
        const bool late = emscripten_get_now() - transfer->startedMs >= transfer->timeoutMs;
        transfer->error = late ? "timeout" : "network error";
    } else if (static_cast<std::size_t>(fetch->numBytes) > transfer->maxBodyBytes) {
        transfer->error = "response too large";
    } else {
        transfer->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (fetch->status >= 400) transfer->error = "HTTP " + std::to_string(fetch->status);
    }
}

}  // namespace

HttpClient::HttpClient(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

HttpClient::~HttpClient() {
    CancelAll();
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, const Form* form,
                                               double timeoutSeconds, std::size_t maxBodyBytes) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!AllowedUrl(url)) {
        request->Finish(0, {}, "only http and https addresses are fetched");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    // The browser reads the answer whole; one past the request's limit is refused before anyone
    // parses it.
    transfer->maxBodyBytes = BodyLimit(maxBodyBytes);
    transfer->timeoutMs = TimeoutMilliseconds(timeoutSeconds);
    transfer->startedMs = emscripten_get_now();

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, form ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(transfer->timeoutMs);
    attr.onsuccess = OnAnswer;
    attr.onerror = OnAnswer;
    attr.userData = transfer.get();
    static const char* const FormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (form) {
        for (const auto& [key, value] : *form) {
            if (!transfer->postBody.empty()) transfer->postBody += '&';
            PercentEncode(key, transfer->postBody);
            transfer->postBody += '=';
            PercentEncode(value, transfer->postBody);
        }
        attr.requestHeaders = FormHeaders;
        attr.requestData = transfer->postBody.data();
        attr.requestDataSize = transfer->postBody.size();
    }
    transfer->fetch = emscripten_fetch(&attr, url.c_str());
    if (!transfer->fetch) {
        Log::Warning("HttpClient: could not set up a request");
        request->Finish(0, {}, "could not set up the request");
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void HttpClient::Release(Transfer& transfer) {
    if (transfer.fetch) {
        // Closing a fetch still under way aborts it; it calls back no more.
        transfer.fetch->userData = nullptr;
        emscripten_fetch_close(transfer.fetch);
    }
    transfer.fetch = nullptr;
}

void HttpClient::DropCancelled() {
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->request->IsDone()) return false;
        Release(*transfer);
        return true;
    });
}

void HttpClient::Poll() {
    DropCancelled();
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if ((*it)->answered) {
            Release(**it);
            finished.push_back(std::move(*it));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run only once the bookkeeping is settled, so they may start or cancel requests.
    for (auto& done : finished) {
        if (!done->request->IsDone())
            done->request->Finish(done->status, std::move(done->body), std::move(done->error));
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
