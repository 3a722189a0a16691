#include "game/cleaning/spray/PaintCleaner.h"

#include <algorithm>

#include "game/core/quality/GraphicsQuality.h"

#include "tests/game/cleaning/StageFixture.h"

using namespace test;

namespace {

LevelSpec SprayLevel(float bubbleSize) {
    LevelSpec layout;
    layout.startStep = 2;
    layout.withStep1 = false;
    layout.bubbleSize = bubbleSize;
    return layout;
}

size_t BubbleCount(const game::PaintCleaner& stage) {
    return stage.GetSceneObject().ChildCount();
}

TEST(SprayStage, AHeldFingerMakesABubbleEveryFifthOfASecondAndTheMeterRises) {
    StageWorld w(SprayLevel(1));
    game::PaintCleaner* stage = game::PaintCleaner::Instance.Get();
    ASSERT_TRUE(stage);
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step2);

    // Touches while the sprayer slides in are ignored, and the meter does not run yet.
    w.world.TouchDown(w.Pixel({0, 0, 0}));
    w.world.Step(8);
    w.world.TouchUp(w.Pixel({0, 0, 0}));
    w.world.Step();
    EXPECT_EQ(BubbleCount(*stage), 0u);
    EXPECT_FALSE(stage->hasTouch);
    EXPECT_TRUE(w.cleanerProgress->isCompleted);
    w.SlideIn();
    EXPECT_FALSE(w.cleanerProgress->isCompleted);
    glm::vec3 rest = w.cleaner->GetTransform().Position();

    w.world.TouchDown(w.Pixel({0, 0, 0}));
    std::vector<int> madeAt;
    for (int frame = 0; frame < 40; ++frame) {
        size_t before = BubbleCount(*stage);
        w.world.Step();
        if (BubbleCount(*stage) > before) madeAt.push_back(frame);
    }
    // More than 0.2 s apart: at 1/32 s a frame, every seventh frame.
    ASSERT_GE(madeAt.size(), 5u);
    for (size_t i = 1; i < madeAt.size(); ++i) EXPECT_EQ(madeAt[i] - madeAt[i - 1], 7);
    // Five units above the sprayer, in the spray layer.
    glm::vec3 bubble = stage->GetSceneObject().Child(0)->GetTransform().Position();
    EXPECT_NEAR(bubble.x, rest.x, 1e-5f);
    EXPECT_NEAR(bubble.y, rest.y + 5, 1e-5f);
    EXPECT_FLOAT_EQ(bubble.z, -0.05f);
    // A 1×1 bubble on a 4×4 pane.
    w.world.StepSeconds(0.25f);
    EXPECT_NEAR(w.cleanerProgress->currentProgress, 1.0f / 16, 2.0f / 255);
    EXPECT_FALSE(stage->ended);
    // A stamp is drawn into the mask in the frame its bubble is made and never again; the foam
    // stays in the mask all the same (the reading above).
    for (size_t i = 0; i < BubbleCount(*stage); ++i) {
        const auto* stamp = stage->GetSceneObject().Child(i)->GetComponent<eng::Renderer>();
        ASSERT_TRUE(stamp);
        EXPECT_FALSE(stamp->Enabled()) << "bubble " << i;
    }

    // Relative steps, as fast as the finger goes up to 2 units an event at a phone's event rate;
    // lifting puts the sprayer back.
    w.world.TouchMove(w.Pixel({0, 3, 0}));
    w.world.Step();
    EXPECT_NEAR(w.cleaner->GetTransform().Position().y, rest.y + 3, 1e-4f);
    size_t made = BubbleCount(*stage);
    w.world.TouchUp(w.Pixel({0, 3, 0}));
    w.world.Step();
    EXPECT_FALSE(stage->hasTouch);
    EXPECT_NEAR(glm::distance(w.cleaner->GetTransform().Position(), rest), 0.0f, 1e-5f);
    w.world.StepSeconds(1.0f);
    EXPECT_EQ(BubbleCount(*stage), made);  // bubbles stay, none made without a finger
}

// On a phone with little memory the spray keeps only the newest bubbles; the foam of the old
// ones stays in the mask, so the reading does not drop.
TEST(SprayStage, TheLowGraphicsPresetKeepsAFewBubblesAndAllTheirFoam) {
    StageWorld w(SprayLevel(1));
    game::GraphicsQuality::Instance()->Select(game::GraphicsPreset::ForLevel(0));
    game::PaintCleaner* stage = game::PaintCleaner::Instance.Get();
    ASSERT_TRUE(stage);
    w.SlideIn();
    const int32_t limit = game::GraphicsQuality::Instance()->Preset().maxFoamBubbles;
    ASSERT_GT(limit, 0);
    w.world.TouchDown(w.Pixel({0, 0, 0}));
    w.world.StepSeconds(0.25f);
    float reading = 0;
    for (int i = 0; i < limit + 10; ++i) {
        w.world.StepSeconds(0.2f);
        reading = std::max(reading, w.cleanerProgress->currentProgress);
    }
    w.world.TouchUp(w.Pixel({0, 0, 0}));
    w.world.StepSeconds(0.5f);
    EXPECT_LE(BubbleCount(*stage), static_cast<size_t>(limit));
    EXPECT_GE(BubbleCount(*stage), static_cast<size_t>(limit) - 1);
    EXPECT_GE(w.cleanerProgress->currentProgress, reading - 1e-4f) << "old bubbles' foam stays in the mask";
    EXPECT_GT(reading, 0.0f);
}

TEST(SprayStage, ReportsAboveNinetySevenPercentThenAtAFullReading) {
    StageWorld w(SprayLevel(1));
    game::PaintCleaner* stage = game::PaintCleaner::Instance.Get();
    ASSERT_TRUE(stage);
    w.SlideIn();
    w.cleanerProgress->StopWork();  // the readings are set by hand from here
    w.cleanerProgress->currentProgress = 0.97f;
    w.world.Step();
    EXPECT_FALSE(stage->ended);
    w.cleanerProgress->currentProgress = 248.0f / 255;
    w.world.Step();
    EXPECT_TRUE(stage->ended);
    EXPECT_TRUE(w.view->delaySeq);
    EXPECT_EQ(w.view->gameStep, game::GameStep::Start);

    w.cleanerProgress->currentProgress = 1;
    w.world.Step();
    EXPECT_TRUE(stage->stopCheck);
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
    EXPECT_FALSE(w.view->delaySeq);  // the Next button will not come
    w.world.StepSeconds(1.9f);
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step2);
    w.world.StepSeconds(0.2f);  // 2.0 s after the perfect result
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step3);
    EXPECT_TRUE(stage->stopped);
    EXPECT_FALSE(w.nextButton->ActiveSelf());
}

TEST(SprayStage, FoamOverTheWholePaneIsAPerfectReading) {
    StageWorld w(SprayLevel(6));
    game::PaintCleaner* stage = game::PaintCleaner::Instance.Get();
    ASSERT_TRUE(stage);
    w.SlideIn();
    w.world.TouchDown(w.Pixel({0, 0, 0}));
    ASSERT_TRUE(w.world.StepUntil([&] { return stage->stopCheck; }, 1.0f));
    EXPECT_EQ(w.cleanerProgress->currentProgress, 1.0f);
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
    // Reached without passing through the threshold report.
    EXPECT_FALSE(stage->ended);
    w.world.TouchUp(w.Pixel({0, 0, 0}));
    w.world.Step();
}

}  // namespace
