#include "tests/game/cleaning/MeterFixture.h"

using namespace test;

namespace {

class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mask = eng::Resources::Load<eng::RenderTarget>("Tavrin/RenderTargets/GlassMask");
        ASSERT_TRUE(mask);
        glass = EllipseGlass(300, 220);  // not square, and not the mask's size
        Upload(*mask, PaintShare(glass, 0, mask->Width(), mask->Height()));
        eng::SceneObject* object = world.Scene().CreateObject("glassProgress");
        meter = object->AddComponent<game::Progress>();
        meter->progress = eng::Resources::Load<eng::Material>("Tavrin/Materials/GlassProgress");
        ASSERT_TRUE(meter->progress);
        meter->SetSourceTexture(eng::Texture::FromImage(glass, {eng::TextureFilter::Nearest}));
        world.Step();  // Start
    }
    void Paint(double share) { Upload(*mask, PaintShare(glass, share, mask->Width(), mask->Height())); }

    TestWorld world;
    std::shared_ptr<eng::RenderTarget> mask;
    eng::Image glass;
    game::Progress* meter = nullptr;
};

TEST_F(ProgressTest, ReadsTheCoveredShareOfTheGlassInStepsOf255th) {
    struct Case {
        double share;
        int step;
    } cases[] = {{0.0, 0}, {0.5, 127}, {0.97, 247}, {248.0 / 255, 248}, {254.0 / 255, 254}, {1.0, 255}};
    for (const Case& c : cases) {
        eng::Image painted = PaintShare(glass, c.share, mask->Width(), mask->Height());
        Upload(*mask, painted);
        double cpu = eng::CoverageReducer::CpuFraction(glass, painted);
        float reading = meter->TakeReading();
        EXPECT_NEAR(reading, cpu, 1.0 / 255.0 + 1e-6) << c.share;
        EXPECT_EQ(static_cast<int>(std::lround(reading * 255.0f)), c.step) << c.share;
    }
    // 254/255 is not 1.
    Paint(254.0 / 255);
    EXPECT_LT(meter->TakeReading(), 1.0f);
}

TEST_F(ProgressTest, ReadsOnlyWhileRunningAndAtMostFiveTimesASecond) {
    Paint(0.5);
    world.StepSeconds(1.0f);
    EXPECT_EQ(meter->currentProgress, 0.0f);  // never started: never reads

    meter->StartWork();
    world.StepSeconds(0.15f);
    EXPECT_EQ(meter->currentProgress, 0.0f);
    world.StepSeconds(0.1f);  // past 0.2 s of running time, and the grid a frame or two on its way
    EXPECT_NEAR(meter->currentProgress, 127 / 255.0f, 1e-6f);

    meter->StopWork();
    Paint(1.0);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(meter->GetProgress(), 127 / 255.0f, 1e-6f);  // frozen
    meter->StartWork();
    world.StepSeconds(0.25f);
    EXPECT_EQ(meter->GetProgress(), 1.0f);
    // Without listeners a full reading does not idle the meter.
    EXPECT_FALSE(meter->isCompleted);
}

TEST_F(ProgressTest, AFullReadingRaisesProgressThenCompletedAndIdlesTheMeter) {
    std::vector<std::string> heard;
    meter->OnProgress.AddListener([&](float p) { heard.push_back("progress " + std::to_string(p)); });
    meter->OnCompleted.AddListener([&](float p) { heard.push_back("completed " + std::to_string(p)); });
    Paint(0.5);
    meter->StartWork();
    world.StepSeconds(0.25f);
    ASSERT_EQ(heard.size(), 1u);
    Paint(1.0);
    world.StepSeconds(0.2f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], "progress 1.000000");
    EXPECT_EQ(heard[2], "completed 1.000000");
    EXPECT_TRUE(meter->isCompleted);
    world.StepSeconds(1.0f);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ProgressTest, AReadingStillOnItsWayWhenTheMeterRestartsNeverLands) {
    std::vector<std::string> heard;
    meter->OnProgress.AddListener([&](float p) { heard.push_back("progress " + std::to_string(p)); });
    meter->OnCompleted.AddListener([&](float p) { heard.push_back("completed " + std::to_string(p)); });
    Paint(1.0);
    meter->StartWork();
    // The frame that takes the reading; its pixel comes back in a later frame.
    ASSERT_TRUE(world.StepUntil([&] { return meter->lastUpdateTime > 0; }, 1.0f));
    ASSERT_TRUE(heard.empty());
    // The next stage starts on a clean mask before the full reading of the last one is back.
    Paint(0.0);
    meter->ResetProgress();
    world.StepSeconds(0.5f);
    ASSERT_FALSE(heard.empty());
    for (const std::string& line : heard) EXPECT_EQ(line, "progress 0.000000");
    EXPECT_FALSE(meter->isCompleted);
}

}  // namespace

namespace {

// The glass shader shows a wiped pixel fully clean from a mask value of 0.7, and foam in full
// from 0.55: the meters count a pixel covered from there, and a lower value in proportion.
TEST_F(ProgressTest, APixelCountsCoveredFromWhereTheGlassShowsItAndTheMeterStaysExact) {
    ASSERT_EQ(meter->CleanFrom(), 179);
    // Every value once and again across the glass, in no order the reduction could favour.
    eng::Image graded(mask->Width(), mask->Height());
    for (int y = 0; y < graded.Height(); ++y) {
        for (int x = 0; x < graded.Width(); ++x) {
            const auto v = static_cast<uint8_t>((x * 7 + y * 13 + (x * y) % 5) % 256);
            graded.SetPixel(x, y, {v, v, v, 255});
        }
    }
    struct Case {
        const char* what;
        eng::Image painted;
    } cases[] = {{"graded", graded},
                 {"all at 179", eng::Image(mask->Width(), mask->Height(), {179, 179, 179, 255})},
                 {"all at 178", eng::Image(mask->Width(), mask->Height(), {178, 178, 178, 255})}};
    for (const Case& c : cases) {
        Upload(*mask, c.painted);
        uint64_t covered = 0, total = 0;
        for (int y = 0; y < glass.Height(); ++y) {
            for (int x = 0; x < glass.Width(); ++x) {
                if (glass.Pixel(x, y).r < 128) continue;
                const int mx = ((2 * x + 1) * mask->Width()) / (2 * glass.Width());
                const int my = ((2 * y + 1) * mask->Height()) / (2 * glass.Height());
                covered +=
                    static_cast<uint64_t>(eng::CoverageReducer::Covered(c.painted.Pixel(mx, my).r, 179));
                total += 255;
            }
        }
        const float reading = meter->TakeReading();
        EXPECT_EQ(static_cast<int>(std::lround(reading * 255.0f)),
                  eng::CoverageReducer::ReadingStep(covered, total))
            << c.what;
        EXPECT_NEAR(reading, eng::CoverageReducer::CpuFraction(glass, c.painted, 179), 1.0 / 255.0 + 1e-6)
            << c.what;
    }
    // Clean wherever it looks clean is perfect; a shade less is not.
    Upload(*mask, eng::Image(mask->Width(), mask->Height(), {179, 179, 179, 255}));
    EXPECT_EQ(meter->TakeReading(), 1.0f);
    Upload(*mask, eng::Image(mask->Width(), mask->Height(), {178, 178, 178, 255}));
    EXPECT_LT(meter->TakeReading(), 1.0f);

    auto foam = eng::Resources::Load<eng::Material>("Tavrin/Materials/CleanerProgress");
    ASSERT_TRUE(foam);
    meter->progress = foam;
    EXPECT_EQ(meter->CleanFrom(), 141);
}

}  // namespace
