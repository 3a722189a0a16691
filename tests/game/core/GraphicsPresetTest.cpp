// The graphics preset follows the device's memory, with each threshold on the lower side.
#include <gtest/gtest.h>

#include "game/core/quality/GraphicsPreset.h"

namespace test {
namespace {

TEST(GraphicsPresetTest, MemoryThresholdsAndWhatEachPresetSpends) {
    // Both sides of each threshold are probed: 2048 MB stays at level 0 and 2049 moves to 3, while
    // 3096 stays at 3 and 3097 moves to 5.
    const struct {
        int memoryMb;
        int level;
    } cases[] = {{512, 0}, {2048, 0}, {2049, 3}, {3096, 3}, {3097, 5}, {16384, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::GraphicsPreset::ForMemory(c.memoryMb).level, c.level) << c.memoryMb << " MB";
    }
    const auto low = game::GraphicsPreset::ForLevel(0);
    const auto middle = game::GraphicsPreset::ForLevel(3);
    const auto high = game::GraphicsPreset::ForLevel(5);
    EXPECT_LT(low.maskSize, middle.maskSize);
    EXPECT_LT(low.maxFoamBubbles, middle.maxFoamBubbles);
    // Zero stands for no limit here, so the rising comparison of bubble counts has to stop at the
    // middle preset.
    EXPECT_EQ(high.maxFoamBubbles, 0) << "the best preset keeps every bubble";
    EXPECT_EQ(high.maskSize, 512);
}

}  // namespace
}  // namespace test
