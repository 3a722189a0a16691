#pragma once
#include <optional>
#include <string>

#include "game/data/json/LenientJson.h"
#include "game/data/player/PlayerInfo.h"

namespace game {

// The stored form of the player record: one compact JSON object, a member per field in field
// order, enumeration-keyed maps under the member names ("SKIN"), integer-keyed maps under
// decimal keys, and the float always with a decimal point.
class PlayerInfoJson {
  public:
    struct Loaded {
        PlayerInfo info;
        // Whether the text had "currentSkinMap"; the load fix-up needs to know.
        bool currentSkinMapStored = false;
        // What could not be read and was left out, member by member and entry by entry.
        JsonDrops dropped;
    };

    // In time proportional to the text, however many entries the maps hold.
    static std::string ToText(const PlayerInfo& info);
    // None, with error saying why, when the text is not a JSON object at all (RecordJsonParser
    // says what it refuses whole). Missing members keep the fresh-record values and unknown ones
    // are ignored. A value is read wherever its meaning is beyond doubt (12.0 or "12" for 12);
    // one that is not keeps its fresh value, a bad entry of a map or list is left out alone, a
    // level below 1 reads as 1 and a skin progress outside 0 to 1 as the nearer end, and all of
    // them are listed in dropped, as is what the parser cut off, replaced or found twice.
    static std::optional<Loaded> FromText(const std::string& text, std::string& error);

    // The double whose JSON text is the shortest decimal that reads back as this float, so
    // 0.9f is written 0.9 and not 0.89999997615814209.
    static double FloatForJson(float value);
};

}  // namespace game
