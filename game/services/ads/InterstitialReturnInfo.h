#pragma once
#include <optional>
#include <string>

namespace game {

// What the SDK reports when an interstitial finishes.
struct InterstitialReturnInfo {
    std::string channelName;

    // None (logged) when the text is not a JSON object; a missing or non-text "channelName"
    // reads as empty.
    static std::optional<InterstitialReturnInfo> Parse(const std::string& text);
};

}  // namespace game
