#pragma once
#include <optional>
#include <string>

namespace game {

// Values a build is configured with rather than compiled with, read from a small JSON asset.
// A missing asset or member keeps the default and is logged.
struct AppSettings {
    static constexpr const char* ResourcePath = "Tavrin/Config/Settings";
    static constexpr const char* DefaultUnionAdsUrl = "https://config.tavrin.example/union_ads.json";
    static constexpr const char* DefaultFeedBackEmail = "feedback@tavrin.example";
    static constexpr const char* DefaultStorePackageId = "com.tavrin.glasscleaner";

    // Where the server configuration is fetched from.
    std::string unionAdsUrl = DefaultUnionAdsUrl;
    // Where the settings dialog's feedback mail goes.
    std::string feedBackEmail = DefaultFeedBackEmail;
    // The app's id in the app market, opened by the rating dialog.
    std::string storePackageId = DefaultStorePackageId;

    // A desktop run's own settings in its data folder, over those of the build.
    static constexpr const char* DataFolderFile = "settings.json";

    static AppSettings Parse(const std::string& text, const std::string& sourceName);
    static AppSettings Load();
    // The members a settings file of the data folder sets; the others stay empty. None when
    // there is no such file (quietly) or it is not a JSON object (logged).
    static std::optional<AppSettings> LoadFile(const std::string& path);
};

}  // namespace game
