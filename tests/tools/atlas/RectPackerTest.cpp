/*
 * Checks the layouts RectPacker returns: the page size, the place of each rectangle and the
 * refusal to pack what cannot fit. Sizes and positions are matched by index, so positions[i]
 * belongs to sizes[i] whatever order the packer works in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/atlas/RectPacker.h"

namespace {

using atlas::PackLayout;
using atlas::PackSize;
using atlas::RectPacker;

bool Overlap(const PackSize& sa, const atlas::PackPosition& a, const PackSize& sb,
             const atlas::PackPosition& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one 10 wide at x =
    // 0 leaves x = 10 free.
    return a.x < b.x + sb.width && b.x < a.x + sa.width && a.y < b.y + sb.height && b.y < a.y + sa.height;
}

// The page is trimmed to what the rectangles reach (in steps of four): a page that a few pixels
// overflow costs those pixels, not twice the page.
TEST(RectPackerTest, ThePageEndsWhereTheRectanglesDo) {
    struct Case {
        const char* name;
        std::vector<PackSize> sizes;
        int maxSize;
        int width, height;
    };
    // In the strip case the two 512 x 256 rectangles fill a row 1024 wide, and the strip adds 10
    // rows: 256 + 10 = 266, rounded up to 268.
    const Case cases[] = {
        {"a few rows past a power of two", {{64, 70}}, 1024, 64, 72},
        {"a square between powers", {{100, 100}}, 1024, 100, 100},
        {"sides rounded up to the step", {{30, 29}}, 1024, 32, 32},
        {"a full page and a strip", {{512, 256}, {512, 256}, {512, 10}}, 1024, 1024, 268},
        {"exactly a power of two", {{256, 256}, {256, 256}}, 1024, 512, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = RectPacker::Pack(c.sizes, c.maxSize);
        // An assertion, because the layout is dereferenced right below.
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->width, c.width);
        EXPECT_EQ(layout->height, c.height);
        EXPECT_EQ(layout->width % RectPacker::PageStep, 0);
        EXPECT_EQ(layout->height % RectPacker::PageStep, 0);
        ASSERT_EQ(layout->positions.size(), c.sizes.size());
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const auto& p = layout->positions[i];
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + c.sizes[i].width, layout->width);
            EXPECT_LE(p.y + c.sizes[i].height, layout->height);
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(c.sizes[i], p, c.sizes[j], layout->positions[j])) << i << " and " << j;
        }
    }
}

TEST(RectPackerTest, RectanglesLargerThanTheLargestPageDoNotPack) {
    // The first is too wide by itself, 600 against 512. In the second each square fits alone, but
    // one already fills the page.
    EXPECT_FALSE(RectPacker::Pack({{600, 10}}, 512));
    EXPECT_FALSE(RectPacker::Pack({{512, 512}, {512, 512}}, 512));
}

}  // namespace
