#include "game/services/remote/RemoteConfigManager.h"

namespace game {

void RemoteConfigManager::SetRemoteConfigReceivedCallback(std::function<void()> callback) {
    remoteReceivedCB = std::move(callback);
}

void RemoteConfigManager::OnRemoteConfigReceived() {
    ++receivedCount_;
    // A copy: the callback may register a new one while it runs.
    if (auto callback = remoteReceivedCB) callback();
}

}  // namespace game
