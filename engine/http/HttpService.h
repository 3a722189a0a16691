#pragma once
#include "engine/http/HttpClient.h"
#include "engine/scene/FrameHook.h"

namespace eng {

// The engine's one HTTP client, polled at the start of every frame so answers arrive on the
// main thread and the frame never waits on the network. Reached through eng::Services.
class HttpService : public FrameHook {
  public:
    HttpClient& Client() { return client_; }
    void EarlyUpdate() override { client_.Poll(); }

  private:
    HttpClient client_;
};

}  // namespace eng
