#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/constants/AppName.h"
#include "game/data/json/LenientJson.h"

namespace game {

// How often each app of the family was entered on this device, and which one came last.
// Stored as one compact JSON object: "playCount" keyed by the app's member name ("Tavrin"),
// then "latestPlayApp" as the app's integer value (22 for Tavrin, -1 for None).
struct AppPlayerInfo {
    std::map<AppName, int32_t> playCount;
    AppName latestPlayApp = AppName::None;

    struct Loaded;

    static AppPlayerInfo CreateDefault() { return AppPlayerInfo(); }
    // A load fix-up hook; the record has needed none so far.
    static void FixPlayer(AppPlayerInfo& /*record*/) {}

    std::string ToText() const;
    // None, with error saying why, when the text is not a JSON object at all (RecordJsonParser
    // says what it refuses whole). Missing members keep the new-record values. A value is read
    // wherever its meaning is beyond doubt (12.0 or "12" for 12); an entry of playCount that
    // names no app or holds no count is left out alone, a latestPlayApp that is no app keeps
    // None, and both are listed in dropped, as is what the parser cut off, replaced or found twice.
    static std::optional<Loaded> FromText(const std::string& text, std::string& error);
};

struct AppPlayerInfo::Loaded {
    AppPlayerInfo info;
    // What could not be read and was left out.
    JsonDrops dropped;
};

}  // namespace game
