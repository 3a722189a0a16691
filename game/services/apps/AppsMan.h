#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/constants/AppName.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/services/apps/PromCfg.h"
#include "game/services/apps/ServerCfg.h"

namespace game {

// The family's apps in one game: which one is selected (its resource and scene prefixes and its
// interstitial pacing), the promotion of the others, the count of entries, and the server
// configuration that tunes the intervals. This game selects itself at start.
class AppsMan : public SceneSingleton<AppsMan> {
    ENG_COMPONENT("AppsMan")
  public:
    using RewardAction = std::function<void(bool)>;

    static void Reflect(auto& /*t*/) {}

    // The preference the server's union switch is kept under.
    static constexpr const char* IsUnionKey = "is_union";
    static constexpr int32_t WatchAdsDiamonds = 500;
    // The longest piece of a server answer that goes into the log.
    static constexpr size_t MaxLoggedResponse = 200;

    // Once per run: the interval table, the ad policy at the default interval, the promotion
    // rows, the login report and the server configuration request.
    void Init();
    void SelectApp(AppName appName);

    int32_t GetAdsInterval(AppName appName) const;
    int32_t GetAdsDefaultInterval() const;
    // Among the rows other than the excluded app: the least played in this run, then the highest
    // priority, ties drawn at random. None when no other row exists.
    std::optional<PromCfg> GetRandomPromCfg(AppName excludeAppName) const;
    const std::vector<PromCfg>& GetAppConfigs() const { return promCfgs; }
    int32_t GetPlayedCount(AppName name) const;
    void LogAppAction(const std::string& actionName, AppName appName);
    // Reports the entries since the last report, when there were any.
    void FlushTrackLog();
    int32_t GetDiamonds() const;
    int32_t GetWatchAdsDiamonds() const;
    // Only this game pays rewarded videos; for another app nothing happens and nobody answers.
    // The skin rules show them, above this library: the request goes through the run's hooks.
    void CheckAndShowRewardVideo(const std::string& rewardName, RewardAction resultAction);
    bool IsUnion() const { return false; }
    bool IsCrossOpened() const { return crossOpened; }
    static bool IsChinese();
    static bool IsChineseLanguageName(const std::string& name);

    // The app's name for values 0 to 22, "" for any other.
    static std::string GetAppPrefix(AppName appName);
    void UpdateAdsInterval();
    void RequestServerCfg();
    // Applies one answer of the server; false (logged once) when it changes nothing.
    bool OnServerResponse(bool success, const std::string& text);

    // ---- Nothing calls these today; they stay part of the cross-app interface. Both answer the
    // selected app's name (GetAppPrefix of currentAppName).
    std::string GetCurrentAppPrefix() const { return GetAppPrefix(currentAppName); }
    std::string GetCurrentName() const { return GetAppPrefix(currentAppName); }

    AppName currentAppName = AppName::Marble;
    int32_t currentPlayCount = 0;
    std::map<std::string, int32_t> adsIntervalMap;
    bool openedTest = false;
    std::vector<PromCfg> promCfgs;
    bool openZoomItem = false;
    bool crossOpened = false;
    std::map<AppName, int32_t> playedCountMap;

  private:
    void OnAppExited(AppName appName);
    void OnAppEntered(AppName appName);
    void FillPromCfgs();

    bool inited_ = false;
};

}  // namespace game
