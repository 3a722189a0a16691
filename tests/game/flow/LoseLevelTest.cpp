/*
 * Plays lost levels through the real game flow and checks what a loss leads to: a delayed fail
 * face, a restart of the same level, or a revive into the same stage. SwitchLose starts each loss,
 * world time is stepped past the 1.5 s delay, and ResultView then tells whether the fail face is
 * up. Ads and vibration are observed through the calls recorded on sdk, so the tests clear or
 * sample those counts before the action they judge.
 */
#include <string>

#include "engine/ui/Button.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/dialog/DialogManager.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

using game::CleanStep;
using game::GameStep;
using game::TavrinResultComponent;

// The area the scraper is taken over: the pane of level 1 with a margin.
constexpr glm::vec2 PaneLow{-3.1f, -4.2f};
constexpr glm::vec2 PaneHigh{3.1f, 4.2f};

class LoseLevelTest : public GameFlowTest {
  protected:
    // The result view on the stack, if one is open.
    TavrinResultComponent* ResultView() const {
        for (const auto& shown : game::DialogManager::Instance()->dialogStack) {
            if (!shown) continue;
            // Only a view whose fail face is active counts. A result dialog showing its success
            // face is passed over, so null means "no fail face", not "no dialog".
            if (auto* view = shown->GetComponent<TavrinResultComponent>();
                view && view->failView && view->failView->ActiveSelf())
                return view;
        }
        return nullptr;
    }
};

TEST_F(LoseLevelTest, ALossShowsTheFailFaceAfterASecondAndAHalfAndRestartPlaysTheSameLevelAgain) {
    // Set before Boot so that the game opens on level 2. A level other than 1 also tells a real
    // restart from a fall back to the first level.
    game::PlayerMan::Instance()->ForceSetLevel(2);
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->levelId, 2);
    // Calls made while booting are dropped, so the counts below are exact: one vibration, then 0
    // banners before the delay and 1 after it.
    sdk->ClearCalls();

    view->SwitchLose();
    EXPECT_EQ(view->gameStep, GameStep::End);
    EXPECT_EQ(sdk->CallsTo("vibrateShort").size(), 1u);
    view->SwitchLose();  // lost already: nothing more
    EXPECT_EQ(sdk->CallsTo("vibrateShort").size(), 1u);

    world->StepSeconds(1.4f);
    EXPECT_EQ(ResultView(), nullptr) << "not before 1.5 s";
    EXPECT_EQ(CallsWith("showBannerAd", "bottom"), 0u);
    // 1.4 s + 0.2 s = 1.6 s since the loss, just past the 1.5 s delay.
    world->StepSeconds(0.2f);
    TavrinResultComponent* result = ResultView();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->currentLevel, 2);
    EXPECT_FALSE(result->successView->ActiveSelf());
    EXPECT_EQ(CallsWith("showBannerAd", "bottom"), 1u);
    EXPECT_EQ(view->gameStep, GameStep::End);

    world->StepSeconds(0.5f);
    eng::SceneObject* restart = result->failView->FindChild("Restart");
    ASSERT_NE(restart, nullptr);
    // The restart destroys the old view, after which the raw pointer dangles and must not be used.
    // The Ref taken before the tap turns false instead, which proves the reload.
    const eng::Ref<game::TavrinGameView> lost(view);
    TapElement(*restart);
    game::TavrinGameView* again = WaitForLevel();
    ASSERT_TRUE(again);
    EXPECT_FALSE(lost) << "the scene was loaded again";
    EXPECT_EQ(again->levelId, 2) << "a loss does not advance the level";
    EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 2);
    EXPECT_EQ(ResultView(), nullptr);
}

// The player who paid for the revive with a video plays on where the level was lost.
TEST_F(LoseLevelTest, AWatchedReviveResumesTheStageWhereItWasLostWithItsReading) {
    sdk->SetIntResult("isRewardVideoReady", 1);
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    StrokeTool(*view->scraper, {0, 0}, Columns(PaneLow, PaneHigh, 0.9f), 0.5f,
               [&] { return scrape->completedObstacleCount > 0; });
    // Kept as a number because one stroke may knock off several pieces before it stops. The revive
    // must bring back exactly this count.
    const int knocked = scrape->completedObstacleCount;
    ASSERT_GT(knocked, 0);
    const float reading = view->GetLevelProgress();

    view->SwitchLose();
    world->StepSeconds(1.6f);
    TavrinResultComponent* result = ResultView();
    ASSERT_NE(result, nullptr);
    world->StepSeconds(0.5f);
    // Banner removals may already have happened since boot, so the check after the revive compares
    // against this count rather than a fixed number.
    const size_t removed = CallsWith("removeBannerAd", "bottom");
    TapElement(*result->failView->FindChild("Revive"));
    sdk->Fire("onShowVideoAdBegin");
    // The test plays the ad's part itself by firing its events in order; isSkipped false marks the
    // video as watched to the end.
    sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
    sdk->Fire("onShowVideoAdEnd");
    world->StepSeconds(0.7f);

    EXPECT_EQ(ResultView(), nullptr);
    EXPECT_EQ(view->gameStep, GameStep::Start) << "the level plays on";
    EXPECT_EQ(view->cleanStep, CleanStep::Step1);
    EXPECT_EQ(scrape->completedObstacleCount, knocked);
    EXPECT_FLOAT_EQ(view->GetLevelProgress(), reading);
    EXPECT_FLOAT_EQ(view->levelProgress->fillAmount, reading);
    EXPECT_GT(CallsWith("removeBannerAd", "bottom"), removed) << "the fail face's banner goes with it";
    EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 1);

    // The stage runs again: the rest of the dirt comes off, and the clean pane moves on by itself.
    StrokeTool(*view->scraper, {0, 0}, Columns(PaneLow, PaneHigh, 0.9f), 0.5f,
               [&] { return view->gameStep != GameStep::Start; });
    EXPECT_EQ(view->gameStep, GameStep::StageWin);
    EXPECT_EQ(view->lblPercent->text, "100%");
    world->StepSeconds(1.9f);
    EXPECT_EQ(view->cleanStep, CleanStep::Step2);
}

TEST_F(LoseLevelTest, ALevelThatIsWonOrBetweenStagesCannotBeLost) {
    struct Case {
        const char* how;
        GameStep step;
    };
    for (const Case& c : {Case{"perfect stage", GameStep::StageWin}, Case{"won", GameStep::Win}}) {
        SCOPED_TRACE(c.how);
        // Each case needs its own world, since the one before leaves its level in a won state.
        NewWorld();
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        if (c.step == GameStep::StageWin) {
            view->OnPerfect();
        } else {
            view->SwitchWin();
        }
        ASSERT_EQ(view->gameStep, c.step);
        sdk->ClearCalls();
        view->SwitchLose();
        EXPECT_EQ(view->gameStep, c.step);
        EXPECT_TRUE(sdk->CallsTo("vibrateShort").empty());
        // Past the 1.5 s delay, so a fail face wrongly scheduled by SwitchLose would be open by
        // now. A win dialog does not disturb the check, as ResultView looks for the fail face
        // alone.
        world->StepSeconds(1.6f);
        EXPECT_EQ(ResultView(), nullptr);
    }
}

}  // namespace
}  // namespace test
