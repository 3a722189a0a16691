/*
 * Parses the server's answer in two checks, valid JSON and then an object, and fills the struct
 * field by field over its defaults.
 */
#include "game/services/apps/ServerCfg.h"

#include <nlohmann/json.hpp>

#include "game/data/json/JsonFieldReader.h"

namespace game {

std::optional<ServerCfg> ServerCfg::Parse(const std::string& text, std::string* why) {
    // The false turns exceptions off; broken text comes back as a discarded value instead.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        if (why) *why = "the answer is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        // An answer of [1] gives "the answer is a JSON array, not an object".
        if (why) *why = std::string("the answer is a JSON ") + root.type_name() + ", not an object";
        return std::nullopt;
    }
    ServerCfg cfg;
    JsonFieldReader reader(root, "server configuration");
    reader.Int("longInterval", cfg.longInterval);
    reader.Int("shortInterval", cfg.shortInterval);
    reader.Bool("union3", cfg.union3);
    reader.Bool("noUnion3", cfg.noUnion3);
    return cfg;
}

}  // namespace game
