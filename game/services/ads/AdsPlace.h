#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// Where an interstitial is asked for. Names and values: eng::EnumName(value).
enum class AdsPlace : int32_t {
    Pass = 1,
    Home = 2,
    BackGround = 3,
    Refresh = 4,
};

// The name analytics knows the place by; "default" for a value outside the enumeration.
std::string GetAdsPlaceName(AdsPlace place);

}  // namespace game

template <>
struct eng::EnumNames<game::AdsPlace> {
    static const std::vector<std::pair<std::string_view, game::AdsPlace>>& Get();
};
