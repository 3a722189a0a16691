#pragma once
#include <string>

namespace game {

// Values a build is configured with rather than compiled with, read from a small JSON asset.
// A missing asset or member keeps the default and is logged.
struct AppSettings {
    static constexpr const char* ResourcePath = "Tavrin/Config/Settings";
    static constexpr const char* DefaultUnionAdsUrl = "https://config.tavrin.example/union_ads.json";
    static constexpr const char* DefaultFeedBackEmail = "feedback@tavrin.example";

    // Where the server configuration is fetched from.
    std::string unionAdsUrl = DefaultUnionAdsUrl;
    // Where the settings dialog's feedback mail goes.
    std::string feedBackEmail = DefaultFeedBackEmail;

    static AppSettings Parse(const std::string& text, const std::string& sourceName);
    static AppSettings Load();
};

}  // namespace game
