#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// The maker's apps that share the cross-app play record and the cross-promotion.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class AppName : int32_t {
    None = -1,
    Marble = 0,
    Origami = 1,
    Jelly = 2,
    Bakery = 3,
    Garden = 4,
    Lantern = 5,
    Harbor = 6,
    Meadow = 7,
    Puzzle = 8,
    Ribbon = 9,
    Compass = 10,
    Kite = 11,
    Pottery = 12,
    Aquarium = 13,
    Balloon = 14,
    Candle = 15,
    Domino = 16,
    Ember = 17,
    Falcon = 18,
    Glacier = 19,
    Hive = 20,
    Igloo = 21,
    Tavrin = 22,
};

}  // namespace game

template <>
struct eng::EnumNames<game::AppName> {
    static const std::vector<std::pair<std::string_view, game::AppName>>& Get();
};
