// The player record loader on any stored text: it must never crash, and whatever it reads must
// save to a text that reads back the same, with nothing dropped.
#include "fuzz/FuzzSupport.h"
#include "game/data/player/PlayerInfoJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto loaded = game::PlayerInfoJson::FromText(fuzz::Text(data, size), "fuzz");
    if (!loaded) return 0;
    loaded->info.FixPlayer(loaded->currentSkinMapStored);
    const std::string saved = game::PlayerInfoJson::ToText(loaded->info);
    auto again = game::PlayerInfoJson::FromText(saved, "fuzz saved");
    fuzz::Require(again.has_value(), "a saved record reads back");
    fuzz::Require(again->dropped.Empty(), "a saved record reads back whole");
    fuzz::Require(game::PlayerInfoJson::ToText(again->info) == saved, "a saved record reads back the same");
    return 0;
}
