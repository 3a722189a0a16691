#pragma once
#include <cstdint>

namespace game {

// What a won level pays on the result view's payout face, from the level table: its base
// diamonds, the plain claim's multiplier and its share of the progress toward a skin. A level
// beyond the table pays as the authored level at the same place among the table's last five, so
// every fifth level keeps its larger payout (and its chest room) however far the player goes.
struct LevelPayout {
    int32_t reward = 0;
    float multi = 1;
    float skinPercent = 0;

    // Levels in one round of the payouts: the last of each round opens the chest room.
    static constexpr int32_t Round = 5;

    static LevelPayout For(int32_t level);
    // The table row a level pays as.
    static int32_t RowFor(int32_t level, int32_t maxLevel);
};

}  // namespace game
