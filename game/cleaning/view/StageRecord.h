#pragma once
#include <array>
#include <cstdint>

#include "game/core/constants/CleanStep.h"

namespace game {

// What became of a level's stages: which of the three the level has (it may start at the spray
// or the wipe), and which the player left perfectly clean rather than by the Next button. The
// stage marks show it while the level runs and the win dialog's stars sum it up.
struct StageRecord {
    static constexpr int32_t MaxStars = 3;

    std::array<bool, 3> present{};
    std::array<bool, 3> perfect{};

    bool Has(CleanStep step) const { return present[Index(step)]; }
    bool WasPerfect(CleanStep step) const { return perfect[Index(step)]; }
    int32_t StageCount() const;
    int32_t PerfectCount() const;
    // Three stars for a level whose every stage was left spotless, one fewer for each stage that
    // was not (left by Next with spots on it, or never finished), never fewer than one: a won
    // level has earned a star.
    int32_t Stars() const;

    static size_t Index(CleanStep step) { return static_cast<size_t>(step); }
};

}  // namespace game
