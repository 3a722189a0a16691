#pragma once
#include <cstdint>
#include <string>

#include "engine/core/RunState.h"
#include "game/core/constants/AppRunValues.h"
#include "game/core/constants/AppSettings.h"

namespace game {

// App-level names, keys and intervals. The changeable ones are the engine run's (AppRunValues):
// each run starts with the same values, and only app selection, the server configuration and
// the desktop's flags change them.
class AppConstant {
  public:
    AppConstant() = delete;

    static constexpr const char* GameHide = "GameHide";
    static constexpr const char* GameShow = "GameShow";
    static constexpr const char* UpdateSkin = "UpdateSkin";
    static constexpr const char* DialogPoped = "DialogPoped";
    static constexpr const char* DialogClosed = "DialogClosed";

    static constexpr const char* TavrinPlayerKey = "kestrel_loom_player_key";
    static constexpr const char* AppPlayerKey = "app_player_key";

    // This run's values; with no engine run, the values every run starts from.
    static const AppRunValues& Current() { return eng::RunState::Read<AppRunValues>(); }
    // This run's values to change; none (a wiring error) with no engine run.
    static AppRunValues* Change() {
        return eng::RunState::Require<AppRunValues>(
            "AppConstant: no engine run to change the app's values of");
    }

    // Folder prefix of every asset loaded by path.
    static const std::string& GamePrefix() { return Current().gamePrefix; }
    // Prefix of scene names and of prefixed analytics events.
    static const std::string& ScenePrefix() { return Current().scenePrefix; }
    // The app's name in analytics parameters and ad calls.
    static const std::string& CurrentGameName() { return Current().currentGameName; }
    // Seconds between interstitials.
    static int32_t DefaultAdsInterval() { return Current().defaultAdsInterval; }
    static int32_t LongAdsInterval() { return Current().longAdsInterval; }
    // Cross-promotion switches from the server configuration.
    static bool IsUnion() { return Current().isUnion; }
    static bool NoUnion() { return Current().noUnion; }
    // The testers' tools: never on for a player.
    static bool DebugTools() { return Current().debugTools; }

    // Settings of the build, read from the settings asset on first use in a run.
    static const std::string& UnionAdsUrl() { return Settings().unionAdsUrl; }
    static const std::string& FeedBackEmail() { return Settings().feedBackEmail; }
    static const std::string& StorePackageId() { return Settings().storePackageId; }
    // Points this run at another server configuration (the desktop's --server-url).
    static void SetUnionAdsUrl(const std::string& url);
    // Reads the settings asset again (after the asset roots change).
    static void ReloadSettings();

  private:
    static const AppSettings& Settings();
};

}  // namespace game
