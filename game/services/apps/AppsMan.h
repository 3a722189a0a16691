#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/constants/AppName.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Which of the maker's games is selected, and what the shared screens ask of it: the diamonds a
// video pays and the rewarded video itself, which only this game's rules can run.
// One promoted game of the maker's family.
struct PromCfg {
    AppName name = AppName::None;
    std::string image;
    // Sprite name in the "UI" sheet.
    std::string icon;
    // Localization term of the game's title.
    std::string key;
    // Higher wins.
    int32_t priority = 0;
};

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

    void SelectApp(AppName appName);
    // The app's name for 0 to 22 ("Tavrin" for this game); empty for any other value.
    static std::string GetAppPrefix(AppName appName);
    int32_t GetPlayedCount(AppName name) const;
    // The least-selected promoted game of this run other than excludeAppName, the highest
    // priority among those, ties drawn at random; none when no row qualifies.
    std::optional<PromCfg> GetRandomPromCfg(AppName excludeAppName) const;
    // 500 while this game is selected, else 0.
    int32_t GetWatchAdsDiamonds() const;
    // Passes the request to the game's rules while this game is selected; otherwise nothing
    // happens and nobody is answered.
    void CheckAndShowRewardVideo(const std::string& rewardName, ResultAction resultAction);
    bool IsCrossOpened() const { return crossOpened; }

    AppName currentAppName = static_cast<AppName>(0);
    // The promoted sibling games; this app ships none.
    std::vector<PromCfg> promCfgs;
    // The cross-promotion icon is enabled; nothing sets it in this game.
    bool crossOpened = false;
    // Selections of each game in this run.
    std::map<AppName, int32_t> playedCountMap;
};

}  // namespace game
