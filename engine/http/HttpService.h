#pragma once
#include "engine/http/HttpClient.h"
#include "engine/scene/FrameHook.h"

namespace eng {

// The engine's one HTTP client, polled at the start of every frame so answers arrive on the
// main thread and the frame never waits on the network.
class HttpService : public FrameHook {
public:
    HttpService();
    ~HttpService() override;
    static HttpClient* Client();  // none when no engine runs
    void EarlyUpdate() override { client_.Poll(); }

private:
    HttpClient client_;
};

}  // namespace eng
