#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/constants/AppName.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Which of the maker's games is selected, and what the shared screens ask of it: the diamonds a
// video pays and the rewarded video itself, which only this game's rules can run.
class AppsMan : public SceneSingleton<AppsMan> {
    ENG_COMPONENT("AppsMan")
  public:
    static void Reflect(auto& /*t*/) {}

    using ResultAction = std::function<void(bool)>;
    // The selected game's rewarded-video request. The rules that run it sit above this layer and
    // hand it in at start-up.
    using RewardVideoRequest = std::function<void(const std::string& rewardName, ResultAction resultAction)>;

    static constexpr int32_t TavrinWatchAdsDiamonds = 500;

    static void SetRewardVideoRequest(RewardVideoRequest request);

    void SelectApp(AppName appName) { currentAppName = appName; }
    // 500 while this game is selected, else 0.
    int32_t GetWatchAdsDiamonds() const;
    // Passes the request to the game's rules while this game is selected; otherwise nothing
    // happens and nobody is answered.
    void CheckAndShowRewardVideo(const std::string& rewardName, ResultAction resultAction);
    bool IsCrossOpened() const { return crossOpened; }

    AppName currentAppName = static_cast<AppName>(0);
    // The cross-promotion icon is enabled; nothing sets it in this game.
    bool crossOpened = false;
};

}  // namespace game
