#include "engine/gfx/CoverageGrid.h"

#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class CoverageGridTest : public GfxTest {};

// Each cell's sums on the GPU are the CPU's, on a region and mask of unequal odd sizes with
// graded mask values and a pane that leaves some cells empty.
TEST_F(CoverageGridTest, CellsMatchTheCpuCountAndArriveWithoutWaiting) {
    Image region(301, 203), mask(257, 190);
    for (int y = 0; y < region.Height(); ++y) {
        for (int x = 0; x < region.Width(); ++x) {
            const float dx = (x + 0.5f - 150) / 140.0f, dy = (y + 0.5f - 101) / 90.0f;
            const uint8_t v = dx * dx + dy * dy <= 1.0f ? 255 : 0;
            region.SetPixel(x, y, {v, v, v, 255});
        }
    }
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            // Clean on the left, graded in the middle, dirty on the right.
            const auto v = static_cast<uint8_t>(x < 80 ? 255 : x < 180 ? (x * 5 + y * 3) % 256 : 0);
            mask.SetPixel(x, y, {v, v, v, 255});
        }
    }
    auto regionTex = Texture::FromImage(region, {TextureFilter::Nearest});
    auto maskTex = Texture::FromImage(mask, {TextureFilter::Nearest});
    auto grid = CoverageGrid::Create();
    ASSERT_TRUE(grid && regionTex && maskTex);
    ASSERT_TRUE(grid->Request(*regionTex, *maskTex, 179));
    EXPECT_FALSE(grid->Request(*regionTex, *maskTex, 179)) << "one read at a time";
    CoverageGrid::Cells cells;
    ASSERT_TRUE(grid->Wait(cells));
    const CoverageGrid::Cells cpu = CoverageGrid::CpuCells(region, mask, 179);
    ASSERT_EQ(cells.size(), cpu.size());
    int dirtyCells = 0, emptyCells = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].covered, cpu[i].covered) << i;
        EXPECT_EQ(cells[i].total, cpu[i].total) << i;
        dirtyCells += cells[i].Uncovered() > 0;
        emptyCells += cells[i].total == 0;
    }
    EXPECT_GT(dirtyCells, 0);
    EXPECT_GT(emptyCells, 0);
    // The bottom-left cell lies outside the ellipse; the left middle is clean, the right dirty.
    EXPECT_EQ(cpu[0].total, 0u);
    EXPECT_EQ(cpu[8 * CoverageGrid::Size + 2].Uncovered(), 0u);
    EXPECT_EQ(cpu[8 * CoverageGrid::Size + 14].covered, 0u);

    // Polling collects a later request once the GPU has got there.
    ASSERT_TRUE(grid->Request(*regionTex, *maskTex, 255));
    CoverageGrid::Cells polled;
    for (int i = 0; i < 1000 && !grid->Poll(polled); ++i) SDL_Delay(1);
    ASSERT_EQ(polled.size(), cells.size());
    EXPECT_EQ(polled[8 * CoverageGrid::Size + 14].covered, 0u);
}

}  // namespace
}  // namespace eng::test
