#include "game/data/apps/AppPlayerInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/EnumNames.h"
#include "game/data/json/JsonFieldReader.h"

namespace game {

std::string AppPlayerInfo::ToText() const {
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto& [app, count] : playCount) counts[std::string(eng::EnumName(app))] = count;
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["playCount"] = std::move(counts);
    root["latestPlayApp"] = static_cast<int32_t>(latestPlayApp);
    return root.dump();
}

std::optional<AppPlayerInfo> AppPlayerInfo::FromText(const std::string& text, const std::string& sourceName) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::Log::Error(sourceName + ": not a JSON object");
        return std::nullopt;
    }
    AppPlayerInfo info = CreateDefault();
    JsonFieldReader reader(root, sourceName);
    if (const nlohmann::json* counts = reader.Member("playCount")) {
        if (!counts->is_object()) {
            reader.Complain("playCount", "is not an object");
        } else {
            for (const auto& [name, value] : counts->items()) {
                AppName app = AppName::None;
                int32_t count = 0;
                if (!eng::EnumFromName(name, app) || app == AppName::None) {
                    reader.Complain("playCount", "names no app: \"" + name + "\"");
                } else if (!JsonFieldReader::Fits(value, count)) {
                    reader.Complain("playCount", "\"" + name + "\" is not a whole number");
                } else {
                    info.playCount[app] = count;
                }
            }
        }
    }
    reader.Enum("latestPlayApp", info.latestPlayApp);
    return info;
}

}  // namespace game
