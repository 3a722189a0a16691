/*
 * Runs a GET or POST in a routine and hands the outcome to a callback. DoGet and DoPost store the
 * request in the manager's fields and start Send, which waits for the client and passes the
 * finished request to Answer. Requests share those fields, so a later call overwrites what an
 * earlier one stored.
 */
#include "game/services/http/HttpManager.h"

#include "engine/core/Services.h"

#include "engine/core/Log.h"
#include "engine/http/HttpService.h"
#include "engine/routine/RoutineRunner.h"

namespace game {

void HttpManager::DoGet(const std::string& url, Action action) {
    httpGetUrl = url;
    httpGetAction = std::move(action);
    eng::StartRoutine(*this, Send(false));
}

void HttpManager::DoPost(const std::string& url, const std::map<std::string, std::string>& localPs,
                         Action action) {
    httpGetUrl = url;
    ps = localPs;
    httpGetAction = std::move(action);
    eng::StartRoutine(*this, Send(true));
}

eng::Routine HttpManager::Send(bool post) {
    eng::HttpService* service = eng::Services::Get<eng::HttpService>();
    eng::HttpClient* client = service ? &service->Client() : nullptr;
    // Without a client the action still hears a failure, so its caller is not left waiting.
    if (!client) {
        eng::Log::Error("HttpManager: no HTTP client in this run; " + httpGetUrl + " not requested");
        if (httpGetAction) httpGetAction(false, "no HTTP client");
        co_return;
    }
    std::shared_ptr<eng::HttpRequest> request;
    if (post) {
        eng::HttpClient::Form form(ps.begin(), ps.end());
        request = client->Post(httpGetUrl, form, timeoutSeconds, maxBodyBytes);
    } else {
        request = client->Get(httpGetUrl, timeoutSeconds, maxBodyBytes);
    }
    // The local shared_ptr keeps the request alive across the wait for Answer to read.
    co_await request;
    Answer(*request);
}

void HttpManager::Answer(const eng::HttpRequest& request) {
    // Calling an empty std::function would throw.
    if (!httpGetAction) return;
    if (request.Succeeded()) {
        httpGetAction(true, request.Body());
    } else {
        httpGetAction(false, request.Error());
    }
}

}  // namespace game
