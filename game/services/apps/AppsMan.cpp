#include "game/services/apps/AppsMan.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {

AppsMan::RewardVideoRequest& Request() {
    static AppsMan::RewardVideoRequest request;
    return request;
}

}  // namespace

void AppsMan::SetRewardVideoRequest(RewardVideoRequest request) {
    Request() = std::move(request);
}

int32_t AppsMan::GetWatchAdsDiamonds() const {
    return currentAppName == AppName::Tavrin ? TavrinWatchAdsDiamonds : 0;
}

void AppsMan::CheckAndShowRewardVideo(const std::string& rewardName, ResultAction resultAction) {
    if (currentAppName != AppName::Tavrin) return;
    if (const RewardVideoRequest& request = Request()) {
        request(rewardName, std::move(resultAction));
        return;
    }
    eng::Log::Warning("AppsMan: no rewarded-video request installed for " + rewardName);
    if (resultAction) resultAction(false);
}

}  // namespace game
