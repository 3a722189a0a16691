#pragma once
#include <cstdint>
#include <vector>

#include "game/data/json/JsonFieldReader.h"

namespace game {

// Enemy placements of a runner level: one list of coordinates per enemy.
struct EnemyConfig {
    int32_t id = 0;
    std::vector<std::vector<float>> positions;

    static EnemyConfig Read(JsonFieldReader& r) {
        EnemyConfig c;
        r.Int("id", c.id);
        r.FloatLists("positions", c.positions);
        return c;
    }
};

}  // namespace game
