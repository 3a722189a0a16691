/*
 * Sums up the stage flags; absent stages cost no star, so two present stages with one perfect give
 * 3 - (2 - 1) = 2.
 */
#include "game/cleaning/view/StageRecord.h"

#include <algorithm>

namespace game {

int32_t StageRecord::StageCount() const {
    return static_cast<int32_t>(std::count(present.begin(), present.end(), true));
}

int32_t StageRecord::PerfectCount() const {
    int32_t count = 0;
    for (size_t i = 0; i < present.size(); ++i) count += present[i] && perfect[i];
    return count;
}

int32_t StageRecord::Stars() const {
    return std::max(1, MaxStars - (StageCount() - PerfectCount()));
}

}  // namespace game
