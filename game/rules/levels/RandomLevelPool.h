#pragma once
#include <cstdint>
#include <vector>

namespace game {

// The level ids a random level may be drawn from: every id in [lowest, highest] except the
// recent random levels. A small pool cannot afford every exclusion, so the oldest recent ids
// stop counting one by one until some id is left: the draw then still avoids the latest
// levels where it can, instead of searching forever.
class RandomLevelPool {
  public:
    // recentIds: oldest first.
    RandomLevelPool(int32_t lowest, int32_t highest, const std::vector<int32_t>& recentIds);

    // True only when [lowest, highest] holds no id at all.
    bool IsEmpty() const { return allowedCount_ == 0; }
    bool Allows(int32_t id) const;
    // The recent ids that still rule a level out, oldest first.
    const std::vector<int32_t>& Excluded() const { return excluded_; }

    // Draws over the whole range on the shared generator until an allowed id comes up, which
    // makes every allowed id equally likely. Answers lowest for an empty pool.
    int32_t Draw() const;

  private:
    // Ids of the range that are not in the list.
    int32_t CountAllowed(const std::vector<int32_t>& excluded) const;

    int32_t lowest_;
    int32_t highest_;
    std::vector<int32_t> excluded_;
    int32_t allowedCount_ = 0;
};

}  // namespace game
