/*
 * Keeps track of which app of the family is selected and adjusts the run's prefixes, ad pacing,
 * play counts and analytics to it. Init sets up pacing and promotions and then asks the server for
 * its configuration; SelectApp does the switching after that. A server answer changes the run
 * values and rebuilds the interval map, but AdsManager gets the new interval at the next
 * SelectApp. The remaining methods answer by the selected app or by the play counts, such as which
 * sibling to promote next.
 */
#include "game/services/apps/AppsMan.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/EnumNames.h"
#include "engine/time/Random.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/http/HttpManager.h"

namespace game {
namespace {

// The family's other apps and whether their players put up with interstitials more often.
// The quick arcade games keep the default pace; the longer, calmer ones get the long interval.
struct SiblingRow {
    AppName name;
    bool longInterval;
};
// The size has to match the rows: a missing row would still compile and leave a zero-valued entry
// that UpdateAdsInterval would add to the map.
constexpr std::array<SiblingRow, 22> SiblingRows = {{
    {AppName::Marble, false}, {AppName::Origami, true},   {AppName::Jelly, false},   {AppName::Bakery, true},
    {AppName::Garden, true},  {AppName::Lantern, true},   {AppName::Harbor, false},  {AppName::Meadow, true},
    {AppName::Puzzle, true},  {AppName::Ribbon, false},   {AppName::Compass, true},  {AppName::Kite, false},
    {AppName::Pottery, true}, {AppName::Aquarium, false}, {AppName::Balloon, false}, {AppName::Candle, true},
    {AppName::Domino, false}, {AppName::Ember, false},    {AppName::Falcon, false},  {AppName::Glacier, true},
    {AppName::Hive, false},   {AppName::Igloo, true},
}};

// The sibling whose pacing a selection of no app falls back on.
constexpr AppName NoneIntervalRow = AppName::Marble;

// Text exactly at the limit is logged whole. Longer text keeps its first MaxLoggedResponse bytes,
// followed by its full size.
std::string Shortened(const std::string& text) {
    if (text.size() <= AppsMan::MaxLoggedResponse) return text;
    return text.substr(0, AppsMan::MaxLoggedResponse) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

// The same text serves as the key of adsIntervalMap, the stem of the scene prefixes and the name
// in analytics. Values outside 0 to Tavrin give an empty text, so an app numbered above Tavrin
// would need this bound moved.
std::string AppsMan::GetAppPrefix(AppName appName) {
    const auto value = static_cast<int32_t>(appName);
    if (value < 0 || value > static_cast<int32_t>(AppName::Tavrin)) return "";
    return eng::EnumName(appName);
}

// The flag is set first, so a repeated call cannot restart the pacing or send the login event
// again. AdsManager must be initialised before a selection sets an interval, since SetAdInterval
// changes only places that already exist.
void AppsMan::Init() {
    if (inited_) return;
    inited_ = true;
    eng::Log::Info("AppsMan Init");
    UpdateAdsInterval();
    AdsManager::Instance()->Init(AppConstant::DefaultAdsInterval());
    FillPromCfgs();
    AnalyseManager::Instance()->TrackLoginEvent();
    RequestServerCfg();
}

void AppsMan::FillPromCfgs() {
    promCfgs.clear();
    promCfgs.emplace_back(AppName::Marble, "prom_marble", "app_marble", "app_title_marble", 3);
    promCfgs.emplace_back(AppName::Origami, "prom_origami", "app_origami", "app_title_origami", 2);
    promCfgs.emplace_back(AppName::Bakery, "prom_bakery", "app_bakery", "app_title_bakery", 2);
    promCfgs.emplace_back(AppName::Lantern, "prom_lantern", "app_lantern", "app_title_lantern", 1);
}

// The map holds copies of the current default and long intervals, so it has to be rebuilt whenever
// those change. Tavrin has no row in the sibling table and is added by hand with the default pace.
void AppsMan::UpdateAdsInterval() {
    adsIntervalMap.clear();
    for (const SiblingRow& row : SiblingRows) {
        adsIntervalMap[GetAppPrefix(row.name)] =
            row.longInterval ? AppConstant::LongAdsInterval() : AppConstant::DefaultAdsInterval();
    }
    adsIntervalMap[GetAppPrefix(AppName::Tavrin)] = AppConstant::DefaultAdsInterval();
}

// The old app is left before currentAppName changes, and the new one is marked as played before
// the run values are switched.
void AppsMan::SelectApp(AppName appName) {
    eng::Log::Info(std::string("AppsMan SelectApp ") + eng::EnumName(appName));
    OnAppExited(currentAppName);
    currentAppName = appName;
    OnAppEntered(appName);
    AppRunValues* values = AppConstant::Change();
    // Choosing no app clears the prefixes and returns early, so it adds to neither count and sends
    // no enter event.
    if (appName == AppName::None) {
        if (values) {
            values->gamePrefix = "";
            values->scenePrefix = "";
            values->currentGameName = "None";
        }
        AdsManager::Instance()->SetAdInterval(GetAdsInterval(NoneIntervalRow));
        return;
    }
    // This count is per app and steers GetRandomPromCfg; currentPlayCount below is the total
    // across apps, which FlushTrackLog reports and resets.
    ++playedCountMap[appName];
    const std::string prefix = GetAppPrefix(appName);
    if (values) {
        values->gamePrefix = prefix + "/";
        values->scenePrefix = prefix + "_";
        values->currentGameName = prefix;
    }
    AdsManager::Instance()->SetAdInterval(GetAdsInterval(appName));
    ++currentPlayCount;
    LogAppAction("Common_EnterGame", appName);
}

// Stops whatever music is playing, whichever app is being left.
void AppsMan::OnAppExited(AppName /*appName*/) {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio->IsMusicPlaying()) audio->StopMusics();
}

void AppsMan::OnAppEntered(AppName appName) {
    AppPlayerMan::Instance()->SetPlayed(appName);
}

// An app without an entry gets the default interval, which is also the answer before
// UpdateAdsInterval has filled the map.
int32_t AppsMan::GetAdsInterval(AppName appName) const {
    auto found = adsIntervalMap.find(GetAppPrefix(appName));
    return found != adsIntervalMap.end() ? found->second : AppConstant::DefaultAdsInterval();
}

int32_t AppsMan::GetAdsDefaultInterval() const {
    return AppConstant::DefaultAdsInterval();
}

int32_t AppsMan::GetPlayedCount(AppName name) const {
    auto found = playedCountMap.find(name);
    return found != playedCountMap.end() ? found->second : 0;
}

// Narrows the rows in two steps, first to the least played and then to the highest priority among
// those, and picks at random between what is left. With play counts 2, 0, 0, 1 and priorities 3,
// 2, 2, 1, the second and third rows remain; the first loses despite its higher priority.
std::optional<PromCfg> AppsMan::GetRandomPromCfg(AppName excludeAppName) const {
    int32_t fewest = 10000;
    for (const PromCfg& row : promCfgs) {
        if (row.name != excludeAppName) fewest = std::min(fewest, GetPlayedCount(row.name));
    }
    std::vector<const PromCfg*> candidates;
    for (const PromCfg& row : promCfgs) {
        if (row.name != excludeAppName && GetPlayedCount(row.name) == fewest) candidates.push_back(&row);
    }
    // Starting from 0 means a row with a negative priority could not be chosen.
    int32_t top = 0;
    for (const PromCfg* row : candidates) top = std::max(top, row->priority);
    std::vector<const PromCfg*> finalists;
    for (const PromCfg* row : candidates) {
        if (row->priority == top) finalists.push_back(row);
    }
    // Reached when the list is still empty or holds nothing but the excluded app.
    if (finalists.empty()) {
        eng::Log::Warning("AppsMan: no app to promote besides " + GetAppPrefix(excludeAppName));
        return std::nullopt;
    }
    // The size is passed as the upper bound, so this relies on Range leaving that bound out. The
    // row is copied into the result, which therefore outlives a refill of promCfgs.
    return *finalists[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(finalists.size())))];
}

void AppsMan::LogAppAction(const std::string& actionName, AppName appName) {
    AnalyseManager::Instance()->TrackEvent(actionName, {{"name", GetAppPrefix(appName)}}, true);
}

// The reset means each selection is reported once; with nothing new since the last flush no event
// is sent.
void AppsMan::FlushTrackLog() {
    if (currentPlayCount == 0) return;
    AnalyseManager::Instance()->TrackEvent("Common_PlayCount", {{"count", std::to_string(currentPlayCount)}},
                                           true);
    currentPlayCount = 0;
}

int32_t AppsMan::GetDiamonds() const {
    if (currentAppName != AppName::Tavrin) return 0;
    return PlayerMan::Instance()->GetDiamonds();
}

int32_t AppsMan::GetWatchAdsDiamonds() const {
    return currentAppName == AppName::Tavrin ? WatchAdsDiamonds : 0;
}

// On both early returns resultAction is dropped without being called, so a caller cannot count on
// hearing back.
void AppsMan::CheckAndShowRewardVideo(const std::string& rewardName, RewardAction resultAction) {
    if (currentAppName != AppName::Tavrin) return;
    const auto& rewardVideo = GameHooks::Current().rewardVideo;
    if (!rewardVideo) {
        eng::Log::Error("AppsMan: no rewarded-video handler bound; \"" + rewardName + "\" not shown");
        return;
    }
    rewardVideo(rewardName, std::move(resultAction));
}

bool AppsMan::IsChineseLanguageName(const std::string& name) {
    return name == "ChineseSimplified" || name == "ChineseTraditional" || name == "Chinese";
}

bool AppsMan::IsChinese() {
    // SDL answers locale codes ("zh", "zh_TW"); the name is the one the language tables use.
    std::string name;
    // Only the first, most preferred locale is read: zh with TW gives the traditional name, zh
    // without a country the simplified one, and en followed by zh counts as not Chinese. SDL
    // returns the list as one allocation, so a single SDL_free releases it, after the country has
    // been copied.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && std::string(locales[0].language) == "zh") {
            const std::string country = locales[0].country ? locales[0].country : "";
            name = country == "TW" || country == "HK" || country == "MO" ? "ChineseTraditional"
                                                                         : "ChineseSimplified";
        }
        SDL_free(locales);
    }
    return IsChineseLanguageName(name);
}

void AppsMan::RequestServerCfg() {
    eng::Log::Info("RequestServerCfg");
    HttpManager* http = HttpManager::Instance();
    // The answer may arrive after this component has been destroyed; the weak reference then
    // yields null and the answer is ignored.
    eng::Ref<AppsMan> self(this);
    http->DoGet(AppConstant::UnionAdsUrl(), [self](bool success, const std::string& text) {
        if (AppsMan* apps = self.Get()) apps->OnServerResponse(success, text);
    });
}

// Answers true only once the configuration has been applied; each false return leaves the run
// values and the interval map as they were.
bool AppsMan::OnServerResponse(bool success, const std::string& text) {
    eng::Log::Info("Server Response:" + Shortened(text));
    if (!success) {
        eng::Log::Warning("AppsMan: server configuration unchanged: the request failed (" + Shortened(text) +
                          ")");
        return false;
    }
    std::string why;
    auto cfg = ServerCfg::Parse(text, &why);
    if (!cfg) {
        eng::Log::Warning("AppsMan: server configuration unchanged: " + why);
        return false;
    }
    AppRunValues* values = AppConstant::Change();
    if (!values) return false;
    // Zero or less keeps the value in use: a long interval of 0 with a short one of 45 changes the
    // default to 45 and leaves the long one alone.
    if (cfg->longInterval > 0) values->longAdsInterval = cfg->longInterval;
    if (cfg->shortInterval > 0) values->defaultAdsInterval = cfg->shortInterval;
    // Union is only ever switched on here and is also stored in the preferences, so an answer
    // without it does not undo it. noUnion follows each applied answer either way.
    if (cfg->union3) {
        values->isUnion = true;
        eng::Prefs::SetInt(IsUnionKey, 1);
    }
    values->noUnion = cfg->noUnion3;
    UpdateAdsInterval();
    eng::Log::Info("AppsMan: server configuration applied: interstitials every " +
                   std::to_string(AppConstant::DefaultAdsInterval()) + " s (long " +
                   std::to_string(AppConstant::LongAdsInterval()) + " s) from the next selection");
    return true;
}

}  // namespace game
