#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// How a skin of a skin table is obtained.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class SkinRewardType : int32_t {
    Normal = 1,
    Reward = 2,
    WatchAds = 3,
};

}  // namespace game

template <>
struct eng::EnumNames<game::SkinRewardType> {
    static const std::vector<std::pair<std::string_view, game::SkinRewardType>>& Get();
};
