#include "game/cleaning/StageTraits.h"
#include "game/cleaning/stage/StageInPlay.h"

#include <cmath>

#include "game/core/constants/Constant.h"
#include "tests/game/cleaning/StageFixture.h"

using namespace test;

namespace {

// Each row is looked up by its step: a row out of place would give a stage another's traits.
TEST(StageTraits, TheRowsFollowThePlayOrderAndTheLastOneEndsTheLevel) {
    const auto& rows = game::StageTraits::All();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(game::StageTraits::Index(rows[i].step), i);
        EXPECT_EQ(&game::StageTraits::Of(rows[i].step), &rows[i]);
    }
    EXPECT_EQ(game::StageTraits::Last(), game::CleanStep::Step3);
}

LevelSpec AllThreeStages() {
    LevelSpec layout;
    layout.groupCounts = {25};
    return layout;
}

TEST(StageTraits, EveryStagePassesItsOwnThresholdOnTheStepsItReadsIn) {
    StageWorld w(AllThreeStages());
    // The highest reading that does not pass and the lowest that does: the scrape counts pieces
    // (24 of 25 is 0.96 exactly), the meters read in steps of 1/255. The scrape and the spray
    // pass above their thresholds, the wipe at its own.
    struct Case {
        const game::CleaningStage* stage;
        float below;
        float above;
        bool atThreshold;
    } cases[] = {
        {game::DirtyClean::Instance.Get(), 24.0f / 25, 97.0f / 100, false},
        {game::PaintCleaner::Instance.Get(), 247.0f / 255, 248.0f / 255, false},
        {game::GlassClean::Instance.Get(), 249.0f / 255, 250.0f / 255, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.stage);
        const float threshold = c.stage->Traits().threshold;
        SCOPED_TRACE(c.stage->Traits().name);
        EXPECT_EQ(c.stage->PassedThreshold(threshold), c.atThreshold);
        EXPECT_TRUE(c.stage->PassedThreshold(std::nextafter(threshold, 1.0f)));
        EXPECT_FALSE(c.stage->PassedThreshold(c.below));
        EXPECT_TRUE(c.stage->PassedThreshold(c.above));
    }
}

TEST(StageTools, TheViewLendsEachStageItsOwnToolsAndHearsOnlyTheStageBeingPlayed) {
    StageWorld w(AllThreeStages());
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    game::PaintCleaner* spray = game::PaintCleaner::Instance.Get();
    game::GlassClean* wipe = game::GlassClean::Instance.Get();
    ASSERT_TRUE(scrape && spray && wipe);
    EXPECT_EQ(scrape->Tool(), w.scraper);
    EXPECT_EQ(scrape->Meter(), nullptr);
    EXPECT_EQ(spray->Tool(), w.cleaner);
    EXPECT_EQ(spray->Meter(), w.cleanerProgress);
    EXPECT_EQ(wipe->Tool(), w.brush);
    EXPECT_EQ(wipe->Meter(), w.glassProgress);
    EXPECT_EQ(wipe->glassCamera.Get(), w.glassCamera);
    EXPECT_EQ(wipe->brushMask.Get(), w.brushMask);
    // Parked off the pane, hidden, until each is started; the stamp waits for a finger.
    EXPECT_FALSE(w.cleaner->ActiveSelf());
    EXPECT_FALSE(w.brush->ActiveSelf());
    EXPECT_FALSE(w.brushMask->ActiveSelf());

    w.SlideIn();
    ASSERT_EQ(w.view->cleanStep, game::CleanStep::Step1);
    // Reports of stages that are not being played change nothing.
    spray->reported.Invoke(*spray, game::CleaningStage::Result::Perfect);
    wipe->reported.Invoke(*wipe, game::CleaningStage::Result::Threshold);
    EXPECT_EQ(w.view->gameStep, game::GameStep::Start);
    w.world.StepSeconds(game::TavrinGameView::NextButtonDelay + 0.2f);
    EXPECT_FALSE(w.nextButton->ActiveSelf());
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step1);
    // The scrape stage's own report is heard.
    scrape->reported.Invoke(*scrape, game::CleaningStage::Result::Perfect);
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
}

// What dresses up the play reads the stage in play; it must follow the flow the moment it moves.
TEST(StageInPlay, TheViewSaysWhichStageIsPlayedAndHowFarAsItsFlowMovesOn) {
    using Phase = game::StageInPlay::Phase;
    StageWorld w(AllThreeStages());
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    game::PaintCleaner* spray = game::PaintCleaner::Instance.Get();
    const game::StageInPlay* play = w.view->GetSceneObject().GetComponent<game::StageInPlay>();
    ASSERT_TRUE(scrape && spray && play);
    EXPECT_EQ(play->Stage(), scrape);
    EXPECT_EQ(play->Cleaning(), scrape);

    scrape->reported.Invoke(*scrape, game::CleaningStage::Result::Perfect);
    EXPECT_EQ(play->CurrentPhase(), Phase::Spotless);
    EXPECT_EQ(play->Stage(), scrape);
    EXPECT_EQ(play->Cleaning(), nullptr);
    w.world.StepSeconds(scrape->Traits().perfectDelay + 0.1f);
    EXPECT_EQ(play->Cleaning(), spray);

    w.view->SwitchLose();
    EXPECT_EQ(play->CurrentPhase(), Phase::None);
    EXPECT_EQ(play->Stage(), spray);
    w.view->Revive();
    EXPECT_EQ(play->Cleaning(), spray);
    w.view->SwitchWin();
    EXPECT_EQ(play->CurrentPhase(), Phase::None);
}

}  // namespace
