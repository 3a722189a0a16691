#include "game/rules/levels/RandomLevelPool.h"

#include <algorithm>
#include <set>

#include "engine/time/Random.h"

namespace game {

RandomLevelPool::RandomLevelPool(int32_t lowest, int32_t highest, const std::vector<int32_t>& recentIds)
    : lowest_(lowest), highest_(highest) {
    // Drop the oldest exclusion until something is left; with no exclusion left the count is
    // the size of the range, which is 0 only for an empty range.
    for (size_t skip = 0; skip <= recentIds.size(); ++skip) {
        excluded_.assign(recentIds.begin() + static_cast<std::ptrdiff_t>(skip), recentIds.end());
        allowedCount_ = CountAllowed(excluded_);
        if (allowedCount_ > 0) return;
    }
}

int32_t RandomLevelPool::CountAllowed(const std::vector<int32_t>& excluded) const {
    if (highest_ < lowest_) return 0;
    std::set<int32_t> inRange;
    for (int32_t id : excluded) {
        if (id >= lowest_ && id <= highest_) inRange.insert(id);
    }
    return highest_ - lowest_ + 1 - static_cast<int32_t>(inRange.size());
}

bool RandomLevelPool::Allows(int32_t id) const {
    return id >= lowest_ && id <= highest_ &&
           std::find(excluded_.begin(), excluded_.end(), id) == excluded_.end();
}

int32_t RandomLevelPool::Draw() const {
    if (IsEmpty()) return lowest_;
    int32_t id = 0;
    do {
        id = eng::Random::Range(lowest_, highest_ + 1);
    } while (!Allows(id));
    return id;
}

}  // namespace game
