#include "game/cleaning/wipe/GlassClean.h"

#include "engine/gfx/CoverageReducer.h"
#include "tests/game/cleaning/MeterFixture.h"
#include "tests/game/cleaning/StageFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

LevelSpec WipeLevel() {
    LevelSpec layout;
    layout.startStep = 3;
    layout.withStep1 = false;
    return layout;
}

// The glass mask covers the 4×4 pane at 128 texels a unit, its corner at (-2, -2).
bool Stamped(const eng::Image& mask, glm::vec2 world) {
    return mask.Pixel(static_cast<int>((world.x + 2) * 128), static_cast<int>((world.y + 2) * 128)).r > 128;
}

TEST(WipeStage, TheBrushStampsWhereItGoesTurnsAlongItsMotionAndTheMeterFollows) {
    StageWorld w(WipeLevel());
    game::GlassClean* stage = game::GlassClean::Instance.Get();
    ASSERT_TRUE(stage);
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step3);
    const auto& glassMaterial = w.manager->materials.at(0);

    // During the slide-in the touch is ignored: no mask, no meter, glass not switched yet.
    w.world.TouchDown(w.Pixel({0, 0, 0}));
    w.world.Step(5);
    w.world.TouchUp(w.Pixel({0, 0, 0}));
    w.world.Step();
    EXPECT_FALSE(stage->hasTouch);
    EXPECT_FALSE(w.brushMask->ActiveSelf());
    EXPECT_TRUE(w.glassProgress->isCompleted);
    EXPECT_EQ(glassMaterial->GetFloat("_Start", -1), 0.0f);
    w.SlideIn();
    EXPECT_EQ(glassMaterial->GetFloat("_Start", -1), 1.0f);
    EXPECT_FALSE(w.glassProgress->isCompleted);
    EXPECT_FALSE(Stamped(w.glassMask->ReadPixels(), {0, 0}));

    w.world.TouchDown(w.Pixel({0, 0, 0}));
    w.world.Step();
    EXPECT_TRUE(w.brushMask->ActiveSelf());
    EXPECT_NEAR(glm::distance(w.brush->GetTransform().Up(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    for (int i = 1; i <= 8; ++i) {  // one unit to the right, an eighth at a time
        w.world.TouchMove(w.Pixel({i * 0.125f, 0, 0}));
        w.world.Step();
    }
    glm::vec3 p = w.brush->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, -0.5f);  // the brush keeps its plane
    // Moving right turns it by -90 degrees about the view axis: its top points right.
    EXPECT_NEAR(glm::distance(w.brush->GetTransform().Up(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    w.world.TouchUp(w.Pixel({1, 0, 0}));
    w.world.Step();
    EXPECT_FALSE(w.brushMask->ActiveSelf());
    EXPECT_TRUE(stage->brushPosCache.empty());

    eng::Image mask = w.glassMask->ReadPixels();
    EXPECT_TRUE(Stamped(mask, {0, 0}));
    EXPECT_TRUE(Stamped(mask, {1.4f, 0.4f}));
    EXPECT_FALSE(Stamped(mask, {-1.0f, 0}));
    EXPECT_FALSE(Stamped(mask, {0.5f, 1.0f}));
    double cpu = eng::CoverageReducer::CpuFraction(w.glass, mask);
    EXPECT_NEAR(cpu, 2.0 / 16, 0.01);  // a 1×1 stamp swept over one unit
    w.world.StepSeconds(0.25f);
    EXPECT_NEAR(w.glassProgress->currentProgress, cpu, 1.0 / 255 + 1e-6);

    // A swipe faster than the brush goes (half a unit an event at a phone's 60 events a second)
    // leaves it behind for a few frames, not for good; moving up sets it upright.
    const float perFrame =
        game::GlassClean::ToolMaxStep * game::CleaningStage::PhoneEventRate * StageWorld::Frame;
    w.world.TouchDown(w.Pixel({-1.5f, -1.5f, 0}));
    w.world.Step();
    w.world.TouchMove(w.Pixel({-1.5f, 1.5f, 0}));
    w.world.Step();
    EXPECT_NEAR(w.brush->GetTransform().Position().y, perFrame, 1e-4f);
    w.world.Step(3);
    EXPECT_NEAR(w.brush->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.brush->GetTransform().Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(w.brush->GetTransform().Up(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    w.world.TouchUp(w.Pixel({-1.5f, 1.5f, 0}));
    w.world.Step();
}

TEST(WipeStage, ReportsAtNinetyEightPercentAndAtOneAndTheLastStageEndsTheLevel) {
    struct Case {
        std::vector<float> readings;
        bool threshold;
    } cases[] = {{{0.979f, 0.98f, 1.0f}, true}, {{0.5f, 1.0f}, false}};
    for (const Case& c : cases) {
        StageWorld w(WipeLevel());
        game::GlassClean* stage = game::GlassClean::Instance.Get();
        ASSERT_TRUE(stage);
        w.SlideIn();
        w.glassProgress->StopWork();  // the readings are set by hand from here
        bool reported = false;
        for (float r : c.readings) {
            EXPECT_EQ(w.view->gameStep, game::GameStep::Start) << r;
            w.glassProgress->currentProgress = r;
            w.world.Step();
            reported = reported || stage->ended;
            EXPECT_EQ(stage->ended, c.threshold && r >= 0.98f) << r;
        }
        EXPECT_EQ(reported, c.threshold);
        EXPECT_TRUE(stage->stopCheck);
        EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);

        LogCapture log;
        w.world.StepSeconds(2.9f);
        EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
        w.world.StepSeconds(0.2f);  // 3.0 s after the perfect result
        EXPECT_EQ(w.view->gameStep, game::GameStep::Win);
        EXPECT_TRUE(stage->stopped);
        EXPECT_EQ(log.Count("TavrinGameView level won:901"), 1);
        // After the win neither a late perfect result nor Next does anything.
        w.view->OnPerfect();
        w.view->ClickNext();
        EXPECT_EQ(w.view->gameStep, game::GameStep::Win);
        EXPECT_EQ(log.Count("TavrinGameView level won:"), 1);
    }
}

// A pane that shows clean everywhere is perfect, even where a stamp's soft edge left the mask
// short of white.
TEST(WipeStage, GlassThatLooksCleanEverywhereIsPerfect) {
    StageWorld w(WipeLevel());
    w.SlideIn();
    Upload(*w.glassMask, eng::Image(w.glassMask->Width(), w.glassMask->Height(), {180, 180, 180, 255}));
    w.world.StepSeconds(0.5f);
    EXPECT_EQ(game::GlassClean::Instance->GetProgressPercent(), 1.0f);
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
}

TEST(WipeStage, AngleSignedIsTheTurnAboutTheAxis) {
    struct Case {
        glm::vec3 from;
        float degrees;
    } cases[] = {{{0, 1, 0}, 0}, {{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, -1, 0}, 180}, {{0, 0, 0}, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(game::GlassClean::AngleSigned(c.from, {0, 1, 0}, {0, 0, 1}), c.degrees, 1e-3f)
            << c.from.x << "," << c.from.y;
    }
}

}  // namespace
