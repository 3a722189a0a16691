#pragma once
#include <functional>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Remote values of the SDK. For now it holds the arrival signal only: the one callback that
// hears it and how often it came; reading values by key is built on top of this later.
class RemoteConfigManager : public SceneSingleton<RemoteConfigManager> {
    ENG_COMPONENT("RemoteConfigManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // Replaces any earlier callback; none clears it.
    void SetRemoteConfigReceivedCallback(std::function<void()> callback);
    // Runs the stored callback, if there is one.
    void OnRemoteConfigReceived();

    int ReceivedCount() const { return receivedCount_; }

  private:
    std::function<void()> remoteReceivedCB;
    int receivedCount_ = 0;
};

}  // namespace game
