#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// Phase of a level.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class GameStep : int32_t {
    TapToStart = 0,
    PreStart = 1,
    Start = 2,
    StageWin = 3,
    Revive = 4,
    Pause = 5,
    End = 6,
    Win = 7,
};

}  // namespace game

template <>
struct eng::EnumNames<game::GameStep> {
    static const std::vector<std::pair<std::string_view, game::GameStep>>& Get();
};
