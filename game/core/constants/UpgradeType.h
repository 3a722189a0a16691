#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// Key of the player record's upgrade counts.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class UpgradeType : int32_t {
    RewardCount = 1,
};

}  // namespace game

template <>
struct eng::EnumNames<game::UpgradeType> {
    static const std::vector<std::pair<std::string_view, game::UpgradeType>>& Get();
};
