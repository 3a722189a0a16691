#include "game/services/apps/AppsMan.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Random.h"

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

void AppsMan::SelectApp(AppName appName) {
    currentAppName = appName;
    if (appName != AppName::None) ++playedCountMap[appName];
}

std::string AppsMan::GetAppPrefix(AppName appName) {
    const auto value = static_cast<int32_t>(appName);
    if (value < 0 || value > static_cast<int32_t>(AppName::Tavrin)) return "";
    return eng::EnumName(appName);
}

int32_t AppsMan::GetPlayedCount(AppName name) const {
    const auto found = playedCountMap.find(name);
    return found == playedCountMap.end() ? 0 : found->second;
}

std::optional<PromCfg> AppsMan::GetRandomPromCfg(AppName excludeAppName) const {
    int32_t least = 10000;
    for (const PromCfg& row : promCfgs)
        if (row.name != excludeAppName) least = std::min(least, GetPlayedCount(row.name));
    int32_t top = 0;
    for (const PromCfg& row : promCfgs)
        if (row.name != excludeAppName && GetPlayedCount(row.name) == least)
            top = std::max(top, row.priority);
    std::vector<const PromCfg*> finalists;
    for (const PromCfg& row : promCfgs) {
        if (row.name != excludeAppName && GetPlayedCount(row.name) == least && row.priority == top)
            finalists.push_back(&row);
    }
    if (finalists.empty()) return std::nullopt;
    return *finalists[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(finalists.size())))];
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
