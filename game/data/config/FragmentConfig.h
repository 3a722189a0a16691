/*
 * Reads a fragment row, which is just an id; 0 means none was read.
 */
#pragma once
#include <cstdint>

#include "game/data/json/JsonFieldReader.h"

namespace game {

struct FragmentConfig {
    int32_t id = 0;

    static FragmentConfig Read(JsonFieldReader& r) {
        FragmentConfig c;
        r.Int("id", c.id);
        return c;
    }
};

}  // namespace game
