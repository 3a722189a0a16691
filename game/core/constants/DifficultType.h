#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// Difficulty class of a level group.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class DifficultType : int32_t {
    Easy = 1,
    Mid = 2,
    Hard = 3,
    Reward = 4,
};

}  // namespace game

template <>
struct eng::EnumNames<game::DifficultType> {
    static const std::vector<std::pair<std::string_view, game::DifficultType>>& Get();
};
