// A level's stages as the player is shown them: the marks by the progress bar while the level
// runs, and the win dialog's stars that sum up how the stages were left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/result/WipeResultComponent.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using game::CleanStep;
using game::GameStep;

class LevelStagesTest : public GameFlowTest {
  protected:
    game::TavrinGameView* BootAtLevel(int32_t level) {
        game::TavrinGameView* view = Boot();
        if (!view || level == 1) return view;
        game::PlayerMan::Instance()->ForceSetLevel(level);
        const eng::Ref<game::TavrinGameView> before(view);
        world->Scene().LoadScene(game::AppConstant::ScenePrefix + "GameScene");
        EXPECT_TRUE(world->StepUntil([&] { return !before.Get(); }, 1.0f));
        return WaitForLevel();
    }

    // Leaves the stage being played as a player does: spotless (it moves on by itself), or past
    // its threshold by the Next button with spots still on it.
    void FinishStage(game::TavrinGameView& view, bool perfect) {
        const CleanStep step = view.cleanStep;
        if (perfect) {
            view.OnPerfect();
            ASSERT_EQ(view.gameStep, GameStep::StageWin);
            ASSERT_TRUE(world->StepUntil([&] { return view.cleanStep != step || view.gameStep == GameStep::Win; },
                                         3.5f));
            return;
        }
        view.OnGlassCleanCompleted();
        ASSERT_TRUE(world->StepUntil([&] { return view.nextButton->ActiveInHierarchy(); }, 3.5f));
        TapElement(*view.nextButton);
    }

    // The win dialog once it has opened, and the stars it shows once they have dropped in.
    int ShownStars() {
        game::WipeResultComponent* dialog = nullptr;
        EXPECT_TRUE(world->StepUntil(
            [&] { return (dialog = world->Scene().FindObjectOfType<game::WipeResultComponent>()) != nullptr; }, 2.0f));
        if (!dialog) return -1;
        world->StepSeconds(1.0f);
        int shown = 0;
        for (const eng::Ref<eng::SceneObject>& star : dialog->stars) {
            if (star && star->ActiveInHierarchy() && star->GetTransform().LocalScale().x > 0.99f) ++shown;
        }
        return shown;
    }
};

// One star less for each stage left with spots on it, never fewer than one; a level that starts
// at a later stage counts only the stages it has.
TEST_F(LevelStagesTest, TheWinDialogsStarsCountTheStagesLeftSpotless) {
    struct Case {
        const char* name;
        int32_t level;
        std::vector<bool> perfect;  // how each of the level's stages is left, in order
        int stars;
    } cases[] = {
        {"three stages, all spotless", 1, {true, true, true}, 3},
        {"three stages, the wipe left at 98 %", 1, {true, true, false}, 2},
        {"three stages, two left by Next", 1, {false, true, false}, 1},
        {"three stages, none spotless", 1, {false, false, false}, 1},
        {"the wipe alone, spotless", 2, {true}, 3},
        {"the wipe alone, left by Next", 2, {false}, 2},
        {"spray and wipe, the spray left by Next", 6, {false, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        game::TavrinGameView* view = BootAtLevel(c.level);
        ASSERT_TRUE(view);
        LogCapture log;
        for (const bool perfect : c.perfect) FinishStage(*view, perfect);
        ASSERT_EQ(view->gameStep, GameStep::Win);
        EXPECT_EQ(ShownStars(), c.stars);
        EXPECT_TRUE(log.Contains("stars:" + std::to_string(c.stars)));
        if (c.level == 1 && (c.stars == 3 || c.stars == 2)) Snapshot("win-" + std::to_string(c.stars) + "-stars");
    }
}

}  // namespace
}  // namespace test
