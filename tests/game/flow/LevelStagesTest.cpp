// A level's stages as the player is shown them: the marks by the progress bar while the level
// runs, and the win dialog's stars that sum up how the stages were left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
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
        world->Scene().LoadScene(game::AppConstant::ScenePrefix() + "GameScene");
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
            ASSERT_TRUE(world->StepUntil(
                [&] { return view.cleanStep != step || view.gameStep == GameStep::Win; }, 3.5f));
            return;
        }
        view.OnGlassCleanCompleted();
        ASSERT_TRUE(world->StepUntil([&] { return view.nextButton->ActiveInHierarchy(); }, 3.5f));
        Snapshot("next-button");
        TapElement(*view.nextButton);
    }

    // What the mark of a stage (1 to 3) shows, as the player sees it: "" (the level has no such
    // stage), "ahead" (dimmed), "lit" (gold, larger) or "ticked".
    std::string MarkLook(int stage) const {
        const eng::SceneObject* mark =
            world->Scene().Find("Canvas/GameUI/Header/StageMarks/Mark" + std::to_string(stage));
        if (!mark || !mark->ActiveInHierarchy()) return "";
        const eng::SceneObject* tick = mark->FindChild("Tick");
        if (tick && tick->ActiveInHierarchy()) return "ticked";
        const eng::SceneObject* badge = mark->FindChild("Badge");
        const auto* image = badge ? badge->GetComponent<eng::UiImage>() : nullptr;
        if (!image) return "?";
        const bool gold = image->color.a > 0.99f && image->color.r > 0.9f && image->color.b < 0.5f;
        const bool larger = mark->GetTransform().LocalScale().x > 1.05f;
        if (gold && larger) return "lit";
        return gold || larger ? "?" : "ahead";
    }
    std::vector<std::string> Marks() const { return {MarkLook(1), MarkLook(2), MarkLook(3)}; }

    // The win dialog once it has opened, and the stars it shows once they have dropped in.
    int ShownStars() {
        game::WipeResultComponent* dialog = nullptr;
        EXPECT_TRUE(world->StepUntil(
            [&] {
                return (dialog = world->Scene().FindObjectOfType<game::WipeResultComponent>()) != nullptr;
            },
            2.0f));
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
        if (c.level == 1 && (c.stars == 3 || c.stars == 2))
            Snapshot("win-" + std::to_string(c.stars) + "-stars");
    }
}

// The marks show the stages this level has: the one being played lit, those done ticked (a
// spotless one as soon as it is spotless), those ahead dimmed; and they sit on the title's row
// beside the title, above the bar's right end.
TEST_F(LevelStagesTest, TheMarksShowTheLevelsStagesTheOneBeingPlayedAndThoseDone) {
    using Looks = std::vector<std::string>;
    struct Case {
        const char* name;
        int32_t level;
        std::vector<bool> perfect;
        std::vector<Looks> seen;  // at the start, then after each stage is left
    } cases[] = {
        {"three stages",
         1,
         {true, false, true},
         {{"lit", "ahead", "ahead"},
          {"ticked", "lit", "ahead"},
          {"ticked", "ticked", "lit"},
          {"ticked", "ticked", "ticked"}}},
        {"from the spray",
         6,
         {false, true},
         {{"", "lit", "ahead"}, {"", "ticked", "lit"}, {"", "ticked", "ticked"}}},
        {"the wipe alone", 2, {false}, {{"", "", "lit"}, {"", "", "ticked"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        game::TavrinGameView* view = BootAtLevel(c.level);
        ASSERT_TRUE(view);
        world->StepSeconds(0.6f);
        EXPECT_EQ(Marks(), c.seen[0]);
        Snapshot("marks-level" + std::to_string(c.level) + "-start");

        // On the title's row, right of the title's text, over the bar, apart from each other.
        const eng::Rect bar = world->Scene()
                                  .Find("Canvas/GameUI/Header/ProgressBar")
                                  ->GetComponent<eng::RectTransform>()
                                  ->ScreenRect();
        const eng::SceneObject* title = world->Scene().Find("Canvas/GameUI/Header/Title");
        const eng::Rect titleBox = title->GetComponent<eng::RectTransform>()->ScreenRect();
        // The text's size is in interface units, the box on the screen in pixels.
        const float unit = titleBox.width / title->GetComponent<eng::RectTransform>()->Size().x;
        const float titleTextRight = titleBox.x + title->GetComponent<eng::Label>()->TextSize().x * unit;
        float lastRight = titleTextRight;
        for (int stage = 1; stage <= 3; ++stage) {
            if (MarkLook(stage).empty()) continue;
            const eng::Rect mark = world->Scene()
                                       .Find("Canvas/GameUI/Header/StageMarks/Mark" + std::to_string(stage))
                                       ->GetComponent<eng::RectTransform>()
                                       ->ScreenRect();
            EXPECT_GT(mark.x, lastRight) << "mark " << stage;
            EXPECT_LE(mark.x + mark.width, bar.x + bar.width + 8.0f) << "mark " << stage;
            EXPECT_GE(mark.y, bar.y + bar.height - 4.0f) << "mark " << stage << " lies above the bar";
            lastRight = mark.x + mark.width;
        }

        for (size_t i = 0; i < c.perfect.size(); ++i) {
            if (c.perfect[i]) {
                view->OnPerfect();
                world->StepSeconds(0.5f);
                EXPECT_EQ(Marks()[static_cast<size_t>(view->cleanStep)], "ticked") << "ticked when spotless";
            }
            FinishStage(*view, c.perfect[i]);
            world->StepSeconds(0.6f);
            EXPECT_EQ(Marks(), c.seen[i + 1]) << "after stage " << i + 1;
            if (c.level == 1 && i == 1) Snapshot("marks-level1-stage3");
        }
    }
}

}  // namespace
}  // namespace test
