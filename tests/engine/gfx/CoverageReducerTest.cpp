#include "engine/gfx/CoverageReducer.h"

#include <cmath>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/PresentQueue.h"
#include "engine/gfx/ScreenColumn.h"

#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

// A region that is not a rectangle: an ellipse inside a w×h texture, optionally only in a
// small window of it.
Image EllipseRegion(int w, int h, float cx, float cy, float rx, float ry) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / rx,
                  dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            uint8_t v = dx * dx + dy * dy <= 1.0f ? 255 : 0;
            img.SetPixel(x, y, {v, v, v, 255});
        }
    }
    return img;
}

// A mask covering the first `covered` region pixels (in scan order) fully and the rest not at
// all, plus a soft value on one more pixel, so the fraction is known exactly.
Image MaskCovering(const Image& region, double fraction, int maskW, int maskH) {
    Image mask(maskW, maskH);
    for (int y = 0; y < maskH; ++y) {
        for (int x = 0; x < maskW; ++x) mask.SetPixel(x, y, {0, 0, 0, 255});
    }
    // Count region pixels as the reducer maps them onto the mask, then cover whole mask texels
    // until the wanted share of region pixels lies under covered texels.
    int regionPixels = 0;
    for (int y = 0; y < region.Height(); ++y) {
        for (int x = 0; x < region.Width(); ++x) regionPixels += region.Pixel(x, y).r >= 128;
    }
    int target = static_cast<int>(std::llround(fraction * regionPixels));
    int done = 0;
    for (int y = 0; y < region.Height() && done < target; ++y) {
        for (int x = 0; x < region.Width() && done < target; ++x) {
            if (region.Pixel(x, y).r < 128) continue;
            int mx = ((2 * x + 1) * maskW) / (2 * region.Width());
            int my = ((2 * y + 1) * maskH) / (2 * region.Height());
            mask.SetPixel(mx, my, {255, 0, 0, 255});
            ++done;
        }
    }
    return mask;
}

struct CoverageCase {
    const char* name;
    int regionW, regionH;  // the level mask
    float cx, cy, rx, ry;  // its glass: an ellipse
    int maskW, maskH;      // the stage's mask
    double fraction;
};

class CoverageReducerTest : public GfxTest, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(CoverageReducerTest, GpuTotalsMatchTheCpuCountExactly) {
    const CoverageCase& c = GetParam();
    Image region = EllipseRegion(c.regionW, c.regionH, c.cx, c.cy, c.rx, c.ry);
    Image mask = MaskCovering(region, c.fraction, c.maskW, c.maskH);
    auto regionTex = Texture::FromImage(region, {TextureFilter::Nearest});
    auto maskTex = Texture::FromImage(mask, {TextureFilter::Nearest});
    auto reducer = CoverageReducer::Create();
    ASSERT_TRUE(reducer && regionTex && maskTex);
    ASSERT_TRUE(reducer->Reduce(*regionTex, *maskTex));
    uint64_t covered = 0, total = 0;
    ASSERT_TRUE(reducer->ReadSums(covered, total));
    // The meter's way, through the fenced readback of the grid, agrees.
    uint64_t queuedCovered = 0, queuedTotal = 0;
    ASSERT_TRUE(reducer->RequestTotals());
    EXPECT_FALSE(reducer->RequestTotals()) << "one read in flight at a time";
    ASSERT_TRUE(reducer->WaitTotals(queuedCovered, queuedTotal));
    EXPECT_EQ(queuedCovered, covered);
    EXPECT_EQ(queuedTotal, total);
    // The browser's way, the step worked out on the GPU and answered through queries, agrees.
    int step = -1;
    ASSERT_TRUE(reducer->RequestStep());
    EXPECT_FALSE(reducer->RequestStep()) << "one step in flight at a time";
    ASSERT_TRUE(reducer->WaitStep(step));
    EXPECT_EQ(step, CoverageReducer::ReadingStep(covered, total)) << c.name;

    double cpu = CoverageReducer::CpuFraction(region, mask);
    ASSERT_GT(total, 0u);
    EXPECT_EQ(total % 255, 0u);
    EXPECT_DOUBLE_EQ(static_cast<double>(covered) / total, cpu) << c.name;
    EXPECT_NEAR(cpu, c.fraction, 1.0 / 255.0) << c.name;
    // A second reading with another mask reuses the pyramid.
    Image none = MaskCovering(region, 0.0, c.maskW, c.maskH);
    auto noneTex = Texture::FromImage(none, {TextureFilter::Nearest});
    ASSERT_TRUE(reducer->Reduce(*regionTex, *noneTex));
    ASSERT_TRUE(reducer->ReadSums(covered, total));
    EXPECT_EQ(covered, 0u);
    EXPECT_GT(total, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, CoverageReducerTest,
    ::testing::Values(CoverageCase{"half_square", 256, 256, 128, 128, 100, 100, 256, 256, 0.5},
                      CoverageCase{"wide_non_square_bigger_mask", 300, 170, 150, 85, 140, 80, 512, 512, 0.97},
                      CoverageCase{"small_glass_in_big_texture", 1000, 1000, 700, 300, 60, 40, 333, 777,
                                   248.0 / 255},
                      CoverageCase{"almost_all", 512, 512, 256, 256, 250, 250, 512, 512, 254.0 / 255},
                      CoverageCase{"all", 1024, 1024, 512, 512, 500, 400, 1024, 1024, 1.0},
                      CoverageCase{"nothing", 64, 48, 32, 24, 30, 20, 64, 64, 0.0}),
    [](const ::testing::TestParamInfo<CoverageCase>& p) { return std::string(p.param.name); });

// The meter's reading waits for the end of the frame: nothing is drawn before, the masks are
// measured as the frame left them, and a reducer that goes first leaves nothing behind.
TEST_F(GfxTest, AReadingAtTheFrameEndMeasuresTheMasksAsTheFrameLeftThem) {
    Image region = EllipseRegion(128, 128, 64, 64, 60, 60);
    auto regionTex = Texture::FromImage(region, {TextureFilter::Nearest});
    auto maskTex = Texture::FromImage(MaskCovering(region, 0.0, 128, 128), {TextureFilter::Nearest});
    auto reducer = CoverageReducer::Create();
    ASSERT_TRUE(reducer && regionTex && maskTex);
    ASSERT_TRUE(reducer->ReduceAtFrameEnd(regionTex, maskTex));
    EXPECT_FALSE(reducer->ReduceAtFrameEnd(regionTex, maskTex)) << "one reading queued at a time";
    ASSERT_TRUE(reducer->RequestTotals());
    uint64_t covered = 0, total = 0;
    EXPECT_FALSE(reducer->PollTotals(covered, total)) << "nothing is drawn before the frame ends";
    // The frame paints the mask after the reading was asked for; the reading sees the paint.
    const Image painted = MaskCovering(region, 0.5, 128, 128);
    ASSERT_TRUE(maskTex->Update(painted));
    PresentQueue::Run();
    ASSERT_TRUE(reducer->WaitTotals(covered, total));
    EXPECT_DOUBLE_EQ(static_cast<double>(covered) / static_cast<double>(total),
                     CoverageReducer::CpuFraction(region, painted));

    // So does the step through queries, its draws right behind the frame-end reduction.
    ASSERT_TRUE(maskTex->Update(MaskCovering(region, 0.0, 128, 128)));
    ASSERT_TRUE(reducer->ReduceAtFrameEnd(regionTex, maskTex));
    ASSERT_TRUE(reducer->RequestStep());
    int step = -1;
    EXPECT_FALSE(reducer->PollStep(step)) << "nothing is drawn before the frame ends";
    ASSERT_TRUE(maskTex->Update(painted));
    PresentQueue::Run();
    ASSERT_TRUE(reducer->WaitStep(step));
    EXPECT_EQ(step, CoverageReducer::ReadingStep(covered, total));
    // A new reduction gives up the step of the grid it replaces.
    ASSERT_TRUE(reducer->Reduce(*regionTex, *maskTex));
    ASSERT_TRUE(reducer->RequestStep());
    ASSERT_TRUE(reducer->ReduceAtFrameEnd(regionTex, maskTex));
    EXPECT_FALSE(reducer->StepPending());
    EXPECT_FALSE(reducer->PollStep(step));
    PresentQueue::Run();

    // A reading the game waits for draws a queued one at once.
    ASSERT_TRUE(reducer->ReduceAtFrameEnd(regionTex, maskTex));
    ASSERT_TRUE(reducer->RequestTotals());
    ASSERT_TRUE(reducer->WaitTotals(covered, total));
    EXPECT_GT(covered, 0u);

    // A reducer destroyed with a draw queued takes it along.
    ASSERT_TRUE(reducer->ReduceAtFrameEnd(regionTex, maskTex));
    reducer.reset();
    PresentQueue::Run();
}

// The screen of a landscape window keeps its drawing inside the game's column with a scissor,
// still on when a reading's draws run behind the frame: they count every cell all the same.
TEST_F(GfxTest, AReadingBehindAScreenCutToItsColumnCountsEveryCell) {
    ScreenColumn::SetEnabled(true);
    GfxDevice::SetTarget(nullptr);
    ASSERT_TRUE(ScreenColumn::HasSides({ScreenSize, ScreenSize}));
    Image region = EllipseRegion(128, 128, 64, 64, 62, 62);
    const Image painted = MaskCovering(region, 0.6, 128, 128);
    auto regionTex = Texture::FromImage(region, {TextureFilter::Nearest});
    auto maskTex = Texture::FromImage(painted, {TextureFilter::Nearest});
    auto reducer = CoverageReducer::Create();
    ASSERT_TRUE(reducer && regionTex && maskTex);
    ASSERT_TRUE(reducer->ReduceAtFrameEnd(regionTex, maskTex));
    ASSERT_TRUE(reducer->RequestTotals());
    ASSERT_TRUE(reducer->RequestStep());
    PresentQueue::Run();
    uint64_t covered = 0, total = 0;
    int step = -1;
    ASSERT_TRUE(reducer->WaitTotals(covered, total));
    ASSERT_TRUE(reducer->WaitStep(step));
    ScreenColumn::SetEnabled(false);
    GfxDevice::SetTarget(nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(covered) / static_cast<double>(total),
                     CoverageReducer::CpuFraction(region, painted));
    EXPECT_EQ(step, CoverageReducer::ReadingStep(covered, total));
}

TEST(CoverageReadingStep, OnlyFullCoverageReadsOne) {
    struct Row {
        uint64_t covered, total;
        int step;
    } rows[] = {{0, 0, 0},       {0, 255, 0},    {255, 255, 255}, {254, 255, 254}, {99999, 100000, 254},
                {248, 255, 248}, {97, 100, 247}, {50, 100, 127}};
    for (const Row& r : rows)
        EXPECT_EQ(CoverageReducer::ReadingStep(r.covered, r.total), r.step) << r.covered;
}

}  // namespace
}  // namespace eng::test
