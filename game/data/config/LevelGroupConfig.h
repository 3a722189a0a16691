/*
 * Reads one level group row through JsonFieldReader into a default-built record, so an absent or
 * unfit count stays 0 and the name stays empty.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/core/constants/DifficultType.h"
#include "game/data/json/JsonFieldReader.h"

namespace game {

struct LevelGroupConfig {
    DifficultType type{};
    std::string name;
    // Levels in the group.
    int32_t count = 0;

    static LevelGroupConfig Read(JsonFieldReader& r) {
        LevelGroupConfig c;
        r.Enum("type", c.type);
        r.String("name", c.name);
        r.Int("count", c.count);
        return c;
    }
};

}  // namespace game
