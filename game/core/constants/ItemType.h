#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// Kind of a reward, item or skin. Maps of the player record are keyed by the member names.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class ItemType : int32_t {
    NONE = 0,
    DIAMOND = 1,
    SKIN = 2,
    EGG_SKIN = 3,
    WALL_SKIN = 4,
    COINS = 5,
    BUF = 6,
    BOX = 7,
    EGG_AND_WALL_SKIN = 8,
    SPLIT = 9,
    NEW = 10,
    BOMB = 11,
    PULL = 12,
    BG = 13,
    OBSTACLE = 14,
    ENERGY = 15,
    SKIN_AND_EGG_SKIN = 16,
};

}  // namespace game

template <>
struct eng::EnumNames<game::ItemType> {
    static const std::vector<std::pair<std::string_view, game::ItemType>>& Get();
};
