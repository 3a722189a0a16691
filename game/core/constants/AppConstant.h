#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/constants/AppSettings.h"

namespace game {

// App-level names, keys and intervals. The changeable ones start with these values and are
// rewritten only by app selection and the server configuration.
class AppConstant {
  public:
    AppConstant() = delete;

    // Folder prefix of every asset loaded by path.
    static inline std::string GamePrefix = "Tavrin/";
    // Prefix of scene names and of prefixed analytics events.
    static inline std::string ScenePrefix = "Tavrin_";
    // The app's name in analytics parameters and ad calls.
    static inline std::string CurrentGameName = "Tavrin";

    static constexpr const char* GameHide = "GameHide";
    static constexpr const char* GameShow = "GameShow";
    static constexpr const char* UpdateSkin = "UpdateSkin";
    static constexpr const char* DialogPoped = "DialogPoped";
    static constexpr const char* DialogClosed = "DialogClosed";

    // Seconds between interstitials.
    static inline int32_t DefaultAdsInterval = 30;
    static inline int32_t LongAdsInterval = 50;

    static constexpr const char* TavrinPlayerKey = "kestrel_loom_player_key";
    static constexpr const char* AppPlayerKey = "app_player_key";

    // Cross-promotion switches from the server configuration.
    static inline bool IsUnion = false;
    static inline bool NoUnion = false;

    // The testers' tools (the level screen's clear button): never on for a player; the desktop
    // turns them on with --debug and in debug builds.
    static inline bool DebugTools = false;

    // Settings of the build, read from the settings asset on first use.
    static const std::string& UnionAdsUrl() { return Settings().unionAdsUrl; }
    static const std::string& FeedBackEmail() { return Settings().feedBackEmail; }
    static const std::string& StorePackageId() { return Settings().storePackageId; }
    // Points this run at another server configuration (the desktop's --server-url).
    static void SetUnionAdsUrl(const std::string& url) {
        if (!SettingsCell()) ReloadSettings();
        SettingsCell()->unionAdsUrl = url;
    }
    // Reads the settings asset again (after the asset roots change).
    static void ReloadSettings() { SettingsCell() = AppSettings::Load(); }

  private:
    static const AppSettings& Settings() {
        if (!SettingsCell()) ReloadSettings();
        return *SettingsCell();
    }
    static std::optional<AppSettings>& SettingsCell() {
        static std::optional<AppSettings> settings;
        return settings;
    }
};

}  // namespace game
