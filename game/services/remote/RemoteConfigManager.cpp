#include "game/services/remote/RemoteConfigManager.h"

#include "game/sdk/AndroidUtils.h"

namespace game {

void RemoteConfigManager::SetRemoteConfigReceivedCallback(std::function<void()> callback) {
    remoteReceivedCB = std::move(callback);
}

void RemoteConfigManager::OnRemoteConfigReceived() {
    // Counted before the callback runs, so the callback already sees this arrival in
    // ReceivedCount.
    ++receivedCount_;
    // A copy: the callback may register a new one while it runs.
    if (auto callback = remoteReceivedCB) callback();
}

bool RemoteConfigManager::IsRemoteConfigReady() {
    return AndroidUtils::Instance()->IsRemoteConfigReady();
}

std::string RemoteConfigManager::GetRemoteConfig(const std::string& key) {
    return AndroidUtils::Instance()->GetRemoteConfig(key);
}

}  // namespace game
