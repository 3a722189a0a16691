// The readers of the stored records on any text (libFuzzer lets it grow to 256 KB here, so deep
// nests and long maps are within reach). Nothing may crash, nor recurse as deep as the text;
// the parser reads what nlohmann reads, to the same value, and refuses only what nlohmann
// refuses; and whatever a record reader reads must save to a text that reads back the same,
// with nothing dropped.
#include <nlohmann/json.hpp>
#include <optional>

#include "fuzz/FuzzSupport.h"
#include "game/data/apps/AppPlayerInfo.h"
#include "game/data/json/RecordJsonParser.h"
#include "game/data/player/PlayerInfoJson.h"

namespace {

void CheckParser(const std::string& text) {
    game::JsonDrops drops;
    std::string error;
    const std::optional<nlohmann::json> ours = game::RecordJsonParser::Parse(text, drops, error);
    // nlohmann's own parser keeps its open containers on the heap too; only its tree's other
    // walks recurse, so they are left to trees the parser found no deeper than its bound.
    std::optional<nlohmann::json> theirs;
    try {
        theirs = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
    }
    if (!ours) {
        fuzz::Require(!theirs, "what the parser refuses, nlohmann refuses");
        fuzz::Require(!error.empty(), "a refusal says why");
        return;
    }
    if (!theirs) {
        fuzz::Require(!drops.Empty(), "what nlohmann refuses and the parser reads, it notes");
        return;
    }
    if (drops.Empty()) fuzz::Require(ours->dump() == theirs->dump(), "the parser reads what nlohmann reads");
}

void CheckPlayerRecord(const std::string& text) {
    std::string error;
    auto loaded = game::PlayerInfoJson::FromText(text, error);
    if (!loaded) return;
    loaded->info.FixPlayer(loaded->currentSkinMapStored);
    const std::string saved = game::PlayerInfoJson::ToText(loaded->info);
    auto again = game::PlayerInfoJson::FromText(saved, error);
    fuzz::Require(again.has_value(), "a saved record reads back");
    fuzz::Require(again->dropped.Empty(), "a saved record reads back whole");
    fuzz::Require(game::PlayerInfoJson::ToText(again->info) == saved, "a saved record reads back the same");
}

void CheckAppRecord(const std::string& text) {
    std::string error;
    auto loaded = game::AppPlayerInfo::FromText(text, error);
    if (!loaded) return;
    const std::string saved = loaded->info.ToText();
    auto again = game::AppPlayerInfo::FromText(saved, error);
    fuzz::Require(again.has_value(), "a saved cross-app record reads back");
    fuzz::Require(again->dropped.Empty(), "a saved cross-app record reads back whole");
    fuzz::Require(again->info.ToText() == saved, "a saved cross-app record reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    CheckParser(text);
    CheckPlayerRecord(text);
    CheckAppRecord(text);
    return 0;
}
