#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/glyphs/GlyphAtlas.h"
#include "engine/ui/glyphs/ShelfPacker.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

// Glyph-like rectangles of a few sizes, packed until the square is full: none overlaps another
// or leaves the square, and little of the square goes unused.
TEST(ShelfPackerTest, PacksGlyphsOfMixedSizesTightlyWithoutOverlap) {
    eng::ShelfPacker packer(256);
    std::mt19937 random(7);
    std::vector<std::pair<glm::ivec2, glm::ivec2>> placed;
    int area = 0;
    for (int i = 0; i < 2000; ++i) {
        const int height = std::vector<int>{14, 22, 36}[random() % 3] + static_cast<int>(random() % 4);
        const glm::ivec2 size(8 + static_cast<int>(random() % 30), height);
        const std::optional<glm::ivec2> at = packer.Place(size);
        if (!at) continue;
        EXPECT_GE(at->x, 0);
        EXPECT_GE(at->y, 0);
        EXPECT_LE(at->x + size.x, 256);
        EXPECT_LE(at->y + size.y, 256);
        for (const auto& [other, otherSize] : placed) {
            const bool apart = at->x >= other.x + otherSize.x || other.x >= at->x + size.x ||
                               at->y >= other.y + otherSize.y || other.y >= at->y + size.y;
            ASSERT_TRUE(apart) << "rectangle " << placed.size() << " overlaps another";
        }
        placed.emplace_back(*at, size);
        area += size.x * size.y;
    }
    EXPECT_GT(area, 256 * 256 * 7 / 10);
    EXPECT_FALSE(packer.Place({257, 10}));
    packer.Reset();
    EXPECT_EQ(packer.Place({256, 256}), glm::ivec2(0, 0));
}

// Large glyphs (a quarter of a page takes a couple of dozen) fill the pages a frame at a time.
class GlyphAtlasTest : public UiTest {
  protected:
    static constexpr int Size = 150;

    void TearDown() override {
        atlas.Release();
        UiTest::TearDown();
    }
    // Asks for `count` glyphs from `first` on, in a frame of their own; answers how many came.
    int FindFrame(uint32_t first, int count) {
        atlas.BeginFrame();
        int found = 0;
        for (int i = 0; i < count; ++i) {
            const eng::Glyph* glyph = atlas.Find({font, Size, false, first + static_cast<uint32_t>(i)});
            if (glyph && glyph->HasInk()) ++found;
        }
        return found;
    }

    eng::GlyphAtlas atlas;
    int font = atlas.FontId(eng::Label::DefaultFont);
};

// CJK ideographs from U+4E00 on: every one has ink, and they are all about one size.
constexpr uint32_t Ideographs = 0x4E00;

TEST_F(GlyphAtlasTest, AFullAtlasEmptiesThePageDrawnFromLongestAgo) {
    // Enough frames of new glyphs to fill every page.
    uint32_t next = Ideographs;
    int frames = 0;
    while (atlas.PageCount() < eng::GlyphAtlas::MaxPages || atlas.Epoch() == 0) {
        ASSERT_EQ(FindFrame(next, 20), 20);
        next += 20;
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(atlas.PageCount(), eng::GlyphAtlas::MaxPages) << "never more pages than that";
    EXPECT_EQ(atlas.Epoch(), 1u) << "one page was emptied for the last frame's glyphs";

    // The first glyphs lay in the page drawn from longest ago: they are gone, and come back with
    // an upload each when asked for again. The last frame's glyphs were kept.
    eng::GfxDevice::ResetStats();
    EXPECT_EQ(FindFrame(next - 20, 20), 20);
    EXPECT_EQ(eng::GfxDevice::Stats().textureUploads, 0);
    EXPECT_EQ(FindFrame(Ideographs, 1), 1);
    EXPECT_EQ(eng::GfxDevice::Stats().textureUploads, 1);
}

TEST_F(GlyphAtlasTest, AFrameThatNeedsMoreThanEveryPageDrawsWhatFitsAndGoesOn) {
    // Each page holds a few dozen of these; one frame asks for far more than all pages hold.
    const int found = FindFrame(Ideographs, 400);
    EXPECT_LT(found, 400);
    EXPECT_GT(found, 4 * 20);
    EXPECT_EQ(atlas.Epoch(), 0u) << "nothing drawn in the frame was emptied";
    // The next frame has room again.
    EXPECT_EQ(FindFrame(Ideographs + 1000, 20), 20);
    EXPECT_EQ(atlas.Epoch(), 1u);
}

// A label whose glyphs were emptied out of the atlas while it was hidden finds them again: it
// draws the same text, not whatever took their place.
TEST_F(UiTest, ALabelFindsItsGlyphsAgainAfterTheirPageWasEmptied) {
    auto* label = MakeRect(canvas, "Title", {0, 0}, {600, 200})->AddComponent<eng::Label>();
    label->text = "Tavrin 擦玻璃";
    label->fontSize = 80;
    const eng::Image first = Frame();
    label->GetSceneObject().SetActive(false);
    eng::GlyphAtlas& atlas = eng::Services::Get<eng::UiRenderer>()->Glyphs();
    const int font = atlas.FontId(eng::Label::DefaultFont);
    for (uint32_t c = 0x4E00; atlas.Epoch() < eng::GlyphAtlas::MaxPages; c += 20) {
        atlas.BeginFrame();
        for (uint32_t k = 0; k < 20; ++k) atlas.Find({font, 150, false, c + k});
    }
    label->GetSceneObject().SetActive(true);
    const eng::Image& again = Frame();
    int differing = 0;
    for (int y = 540; y < 740; ++y)
        for (int x = 60; x < 660; ++x) differing += again.Pixel(x, y) != first.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(LitPixels(60, 540, 660, 740), 1000);
}

// Labels on screen keep their pictures while another label shows one large glyph a size bigger
// each frame (each a new glyph, and none fits a gap an earlier one left): the pages fill, every
// page is opened, and the ones drawn from longest ago are emptied one after another, but never
// the page the shown labels draw from, whether they draw before the ticker in the frame or after.
TEST_F(UiTest, ShownLabelsKeepTheirGlyphsWhileTheAtlasFillsAndEmptiesAroundThem) {
    auto makeLabel = [&](const char* name, float y, const char* text) {
        auto* label = MakeRect(canvas, name, {0, y}, {600, 120})->AddComponent<eng::Label>();
        label->text = text;
        label->fontSize = 60;
        label->outlineWidth = 3;
        return label;
    };
    makeLabel("Before", 450, "Tavrin 擦玻璃 42");
    auto* ticker = MakeRect(canvas, "Ticker", {0, -300}, {700, 600})->AddComponent<eng::Label>();
    ticker->text = "国";
    makeLabel("After", 250, "得分 1500");
    // Rows count up from the bottom: the labels cover 1030..1150 and 830..950.
    const eng::Image first = Frame();
    ASSERT_GT(LitPixels(60, 1030, 660, 1150), 1000);
    ASSERT_GT(LitPixels(60, 830, 660, 950), 1000);

    const eng::GlyphAtlas& atlas = eng::Services::Get<eng::UiRenderer>()->Glyphs();
    int frames = 0;
    while (atlas.Epoch() < 2 * eng::GlyphAtlas::MaxPages) {
        ticker->fontSize = static_cast<float>(400 + frames);
        const eng::Image& now = Frame();
        int differing = 0;
        for (int y = 820; y < 1160; ++y)
            for (int x = 60; x < 660; ++x) differing += now.Pixel(x, y) != first.Pixel(x, y);
        ASSERT_EQ(differing, 0) << "frame " << frames << ", " << atlas.Epoch() << " pages emptied";
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(atlas.PageCount(), eng::GlyphAtlas::MaxPages);
}

}  // namespace
}  // namespace test
