#pragma once
#include <functional>
#include <string>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Remote values of the SDK by key, and the one callback that hears when they have arrived.
class RemoteConfigManager : public SceneSingleton<RemoteConfigManager> {
    ENG_COMPONENT("RemoteConfigManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // The A/B group names of the box, audio and speed tests.
    static constexpr const char* BoxGroupKey = "box_group";
    static constexpr const char* AudioGroupKey = "audio_group";
    static constexpr const char* SpeedGroupKey = "speed_group";
    // "b" makes a won level pay out on the result view instead of the plain level-complete dialog.
    static constexpr const char* PayoutGroupKey = "payout_group";

    // Replaces any earlier callback; none clears it.
    void SetRemoteConfigReceivedCallback(std::function<void()> callback);
    // Runs the stored callback, if there is one.
    void OnRemoteConfigReceived();
    // Values are worth reading only once this answers true.
    bool IsRemoteConfigReady();
    // The value as the SDK has it; empty when it has none for the key.
    std::string GetRemoteConfig(const std::string& key);

    int ReceivedCount() const { return receivedCount_; }

  private:
    std::function<void()> remoteReceivedCB;
    int receivedCount_ = 0;
};

}  // namespace game
