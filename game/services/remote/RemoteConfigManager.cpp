#include "game/services/remote/RemoteConfigManager.h"

#include "game/sdk/AndroidUtils.h"

namespace game {

void RemoteConfigManager::SetRemoteConfigReceivedCallback(std::function<void()> callback) {
    remoteReceivedCB = std::move(callback);
}

void RemoteConfigManager::OnRemoteConfigReceived() {
    ++receivedCount_;
    // A copy: the callback may register a new one while it runs.
    if (auto callback = remoteReceivedCB) callback();
}

bool RemoteConfigManager::IsRemoteConfigReady() {
    AndroidUtils* sdk = AndroidUtils::Instance();
    return sdk && sdk->IsRemoteConfigReady();
}

std::string RemoteConfigManager::GetRemoteConfig(const std::string& key) {
    AndroidUtils* sdk = AndroidUtils::Instance();
    return sdk ? sdk->GetRemoteConfig(key) : std::string();
}

}  // namespace game
