/*
 * Writes the cross-app record as JSON text and reads it back. Only text that the parser refuses or
 * that is not an object fails the whole load; smaller faults are noted in dropped and the rest of
 * the record stands.
 */
#include "game/data/apps/AppPlayerInfo.h"

#include <nlohmann/json.hpp>

#include "engine/scene/EnumNames.h"
#include "game/data/json/RecordJsonParser.h"

namespace game {

std::string AppPlayerInfo::ToText() const {
    // The ordered type keeps members in the order they are added, so playCount is written before
    // latestPlayApp.
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto& [app, count] : playCount) counts[std::string(eng::EnumName(app))] = count;
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["playCount"] = std::move(counts);
    root["latestPlayApp"] = static_cast<int32_t>(latestPlayApp);
    return root.dump();
}

std::optional<AppPlayerInfo::Loaded> AppPlayerInfo::FromText(const std::string& text, std::string& error) {
    Loaded loaded{CreateDefault(), {}};
    const std::optional<nlohmann::json> root = RecordJsonParser::Parse(text, loaded.dropped, error);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    AppPlayerInfo& info = loaded.info;
    LenientRecordReader reader(*root, loaded.dropped);
    if (const nlohmann::json* counts = reader.Member("playCount")) {
        const auto appByName = [](const std::string& name, AppName& app) {
            return eng::EnumFromName(name, app) && app != AppName::None;
        };
        LenientJson::ReadObject(*counts, "playCount", info.playCount, loaded.dropped, appByName,
                                LenientJson::Scalar(LenientJson::ToInt32, "a 32-bit integer"));
    }
    int32_t latest = static_cast<int32_t>(info.latestPlayApp);
    reader.Int("latestPlayApp", latest);
    const auto app = static_cast<AppName>(latest);
    // None is accepted by its own test, without needing a name. Any other number must have one: 22
    // passes as Tavrin, while a number without a name is noted and latestPlayApp keeps its
    // default.
    if (app == AppName::None || *eng::EnumName(app) != '\0') {
        info.latestPlayApp = app;
    } else {
        loaded.dropped.Add("latestPlayApp", std::to_string(latest) + " is no app");
    }
    return loaded;
}

}  // namespace game
