#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace game {

// Cleaning stage of a level: scrape, spray, wipe.
// Names and values: eng::EnumName(value), eng::EnumFromName(name, out).
enum class CleanStep : int32_t {
    Step1 = 0,
    Step2 = 1,
    Step3 = 2,
};

}  // namespace game

template <>
struct eng::EnumNames<game::CleanStep> {
    static const std::vector<std::pair<std::string_view, game::CleanStep>>& Get();
};
