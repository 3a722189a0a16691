#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/constants/AppName.h"

namespace game {

// How often each app of the family was entered on this device, and which one came last.
// Stored as one compact JSON object: "playCount" keyed by the app's member name ("Tavrin"),
// then "latestPlayApp" as the app's integer value (22 for Tavrin, -1 for None).
struct AppPlayerInfo {
    std::map<AppName, int32_t> playCount;
    AppName latestPlayApp = AppName::None;

    static AppPlayerInfo CreateDefault() { return AppPlayerInfo(); }
    // A load fix-up hook; the record has needed none so far.
    static void FixPlayer(AppPlayerInfo& /*record*/) {}

    std::string ToText() const;
    // None (logged with sourceName) when the text is not a JSON object. Missing members keep the
    // new-record values; an unknown app name or a count of the wrong kind is skipped and logged.
    static std::optional<AppPlayerInfo> FromText(const std::string& text, const std::string& sourceName);
};

}  // namespace game
