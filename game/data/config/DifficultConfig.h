/*
 * Reads one difficulty row through JsonFieldReader into a default-built record, so a missing or
 * unfit member keeps its default: the zero type, an empty name, no fragments.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/constants/DifficultType.h"
#include "game/data/json/JsonFieldReader.h"

namespace game {

struct DifficultConfig {
    DifficultType type{};
    std::string name;
    // Fragment ids of the class.
    std::vector<int32_t> fragments;

    static DifficultConfig Read(JsonFieldReader& r) {
        DifficultConfig c;
        r.Enum("type", c.type);
        r.String("name", c.name);
        r.IntList("fragments", c.fragments);
        return c;
    }
};

}  // namespace game
