#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// The A/B tests whose group the player record keeps. Num counts the first five and shares
// Speed's value, so Speed is listed first and 5 is written under its name. Payout (a won level
// opens the result view's payout face, in group "b") came after them.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class ABTestType : int32_t {
    Limit = 1,
    Level = 2,
    Box = 3,
    Audio = 4,
    Speed = 5,
    Num = 5,
    Payout = 6,
};

}  // namespace game

template <>
struct eng::EnumNames<game::ABTestType> {
    static const std::vector<std::pair<std::string_view, game::ABTestType>>& Get();
};
