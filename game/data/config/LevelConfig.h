#pragma once
#include <cstdint>

#include "game/data/json/JsonFieldReader.h"

namespace game {

// One authored level; its template is "Prefabs/Levels/Level " + id. Rows ascend by id.
struct LevelConfig {
    int32_t id = 0;

    static LevelConfig Read(JsonFieldReader& r) {
        LevelConfig c;
        r.Int("id", c.id);
        return c;
    }
};

}  // namespace game
