#include "engine/gfx/CoverageStepQueries.h"

#include <random>
#include <vector>

#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/GlState.h"

#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

struct Cell {
    uint32_t covered, total;
};

// A grid as CoverageReducer draws it (RGBA32UI, covered and total in red and green), from cells
// row by row.
std::shared_ptr<Texture> GridOf(const std::vector<Cell>& cells, int width, int height) {
    auto grid = Texture::CreateStorage(16, 16, GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, "TestGrid");
    if (!grid) return nullptr;
    std::vector<uint32_t> texels;
    for (const Cell& c : cells) texels.insert(texels.end(), {c.covered, c.total, 0u, 1u});
    GlState::BindTextureForEdit(grid->Id());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA_INTEGER, GL_UNSIGNED_INT, texels.data());
    return grid;
}

int CpuStep(const std::vector<Cell>& cells) {
    uint64_t covered = 0, total = 0;
    for (const Cell& c : cells) {
        covered += c.covered;
        total += c.total;
    }
    return CoverageReducer::ReadingStep(covered, total);
}

class CoverageStepQueriesTest : public GfxTest {};

// The GPU's step is the CPU's, bit for bit, over grids whose sums pass 2^32 (the carries and the
// wide products), at the edges of full coverage and of no glass at all.
TEST_F(CoverageStepQueriesTest, TheStepIsTheCpuStepOfTheSums) {
    auto queries = CoverageStepQueries::Create();
    ASSERT_TRUE(queries);
    std::mt19937 random(7);
    struct Grid {
        std::vector<Cell> cells;
        int width, height;
    };
    std::vector<Grid> grids;
    auto uniform = [&](int w, int h, uint32_t total, uint32_t covered) {
        return Grid{std::vector<Cell>(static_cast<size_t>(w * h), {covered, total}), w, h};
    };
    grids.push_back(uniform(16, 16, 0, 0));                          // no glass
    grids.push_back(uniform(3, 5, 255 * 40, 0));                     // none of it covered
    grids.push_back(uniform(16, 16, 0xFFFFFF00u, 0xFFFFFF00u));      // all, sums near 2^40
    grids.push_back(uniform(16, 16, 0xFFFFFF00u, 0xFFFFFF00u - 1));  // all but a little: 254
    grids.push_back(uniform(7, 1, 255, 1));
    {
        Grid g = uniform(16, 16, 255u << 20, 255u << 20);
        g.cells[200].covered -= 255;  // one pixel left of 268 million: still not clean
        grids.push_back(g);
    }
    for (int i = 0; i < 40; ++i) {
        const int w = 1 + static_cast<int>(random() % 16), h = 1 + static_cast<int>(random() % 16);
        // Small cells, or cells so large the sums carry into the high word.
        const uint32_t most = i % 2 ? 255u * 64 * 64 : 0xF0000000u;
        Grid g{{}, w, h};
        for (int c = 0; c < w * h; ++c) {
            const uint32_t total = static_cast<uint32_t>(random() % most);
            // Mostly clean, as a pane near its threshold is.
            const uint32_t covered =
                i % 3 ? total - static_cast<uint32_t>(random() % (total / 50 + 1)) : total / 2;
            g.cells.push_back({covered, total});
        }
        grids.push_back(g);
    }
    for (size_t i = 0; i < grids.size(); ++i) {
        const Grid& g = grids[i];
        auto texture = GridOf(g.cells, g.width, g.height);
        ASSERT_TRUE(texture);
        ASSERT_TRUE(queries->Request(*texture, g.width, g.height));
        EXPECT_FALSE(queries->Request(*texture, g.width, g.height)) << "one step at a time";
        int step = -1;
        ASSERT_TRUE(queries->Wait(step));
        EXPECT_EQ(step, CpuStep(g.cells)) << "grid " << i;
        EXPECT_FALSE(queries->Pending());
    }
}

// Polling never blocks: it answers once every bit is in. A cancelled step never arrives.
TEST_F(CoverageStepQueriesTest, PollsUntilTheStepIsInAndForgetsACancelledOne) {
    auto queries = CoverageStepQueries::Create();
    ASSERT_TRUE(queries);
    const std::vector<Cell> cells(4, {200, 255});
    auto texture = GridOf(cells, 2, 2);
    ASSERT_TRUE(texture);
    ASSERT_TRUE(queries->Request(*texture, 2, 2));
    int step = -1;
    glFlush();
    for (int ms = 0; ms < 5000 && !queries->Poll(step); ++ms) SDL_Delay(1);
    EXPECT_EQ(step, CpuStep(cells));

    ASSERT_TRUE(queries->Request(*texture, 2, 2));
    queries->Cancel();
    EXPECT_FALSE(queries->Pending());
    EXPECT_FALSE(queries->Poll(step));
    EXPECT_FALSE(queries->Wait(step));
}

}  // namespace
}  // namespace eng::test
