/*
 * Opens the win dialog inside a simulated game world and checks it from the outside: its place on
 * the dialog stack, its timed star animation, its three buttons, the scene change with the review
 * request, and its rendered pixels. Time moves only when a test steps the world, so each
 * expectation belongs to a known moment after opening. Taps go to screen positions looked up from
 * the dialog's own objects, and the callbacks, sound counts and recorded SDK calls show what a tap
 * caused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/PngWriter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/text/Loc.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/rules/GameMan.h"
#include "game/screens/result/WipeResultComponent.h"
#include "tests/game/screens/ScreenFixture.h"

using game::WipeResultComponent;

namespace test {
namespace {

class WipeResultTest : public ScreenTest {
  protected:
    // Opens the dialog for the level with counting callbacks and lets the pop-in settle.
    WipeResultComponent* Open(int level) {
        // The callbacks only count, so a test can tell which one ran and how often.
        WipeResultComponent* dialog = WipeResultComponent::CreateAndPop(
            true, level, [this] { ++nexts; }, [this] { ++replays; });
        // A failed open leaves view empty and returns null, so the caller's own assertion reports
        // it instead of a crash here.
        if (dialog) view = &dialog->GetSceneObject();
        world->StepSeconds(0.5f);
        return dialog;
    }
    game::DialogManager& Dialogs() { return *game::DialogManager::Instance(); }

    int nexts = 0;
    int replays = 0;
    // Turns false once the dialog object is destroyed, which is how the button test sees that the
    // dialog closed.
    eng::Ref<eng::SceneObject> view;
};

TEST_F(WipeResultTest, OpensOnTheStackWithTheLevelTitleAndItsOwnFace) {
    // Calls CreateAndPop directly because Open steps half a second, and the zero star scale below
    // has to be read before any time passes.
    WipeResultComponent* dialog = WipeResultComponent::CreateAndPop(true, 12, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    view = &dialog->GetSceneObject();
    EXPECT_TRUE(Dialogs().IsTopestDialog(view.Get()));
    EXPECT_EQ(view->Parent(), canvas);
    ASSERT_TRUE(dialog->lblLevel);
    EXPECT_EQ(dialog->lblLevel->text, eng::Loc::Format("level_num_title", 12));
    EXPECT_EQ(dialog->lblLevel->text, "Level 12");
    ASSERT_TRUE(dialog->winView);
    EXPECT_TRUE(dialog->winView->ActiveInHierarchy());
    ASSERT_EQ(dialog->stars.size(), 3u);
    for (const auto& star : dialog->stars) {
        ASSERT_TRUE(star);
        EXPECT_EQ(star->GetTransform().LocalScale(), glm::vec3(0.0f, 0.0f, 1.0f)) << "waits for the pop-in";
    }
    EXPECT_EQ(sdk->CallsTo("vibrateShort").size(), 1u);

    // One second is enough for all three stars to reach full size.
    world->StepSeconds(1.0f);
    for (const auto& star : dialog->stars) EXPECT_EQ(star->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(WipeResultTest, EachButtonPlaysItsSoundRunsItsOwnCallbackOnceAndCloses) {
    struct Case {
        const char* button;
        int nexts;
        int replays;
    };
    const Case cases[] = {{"WinView/Next", 1, 0}, {"WinView/Replay", 0, 1}, {"WinView/Close", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // All three cases share one fixture, so counts left from the previous button would spoil
        // the next comparison.
        nexts = replays = 0;
        ASSERT_NE(Open(3), nullptr);
        world->Step();
        // The position is taken while the dialog still exists; it is needed again for the second
        // tap, when view is already empty.
        const glm::vec2 at = Centre(*view, c.button);
        // The player's count may include earlier cases, so the check below compares against this
        // starting value.
        const int32_t clicks = game::AudioPlayer::Instance()->EffectStarts("button");
        world->Tap(at);
        EXPECT_EQ(game::AudioPlayer::Instance()->EffectStarts("button"), clicks + 1);
        EXPECT_EQ(nexts, c.nexts);
        EXPECT_EQ(replays, c.replays);
        EXPECT_FALSE(view) << "closed";
        EXPECT_FALSE(Dialogs().HasDialog());
        // Where the button was, nothing answers any more.
        world->Tap(at);
        EXPECT_EQ(nexts, c.nexts);
        EXPECT_EQ(replays, c.replays);
    }
}

TEST_F(WipeResultTest, NextStartsTheNextLevelAndTheReviewStepStillRunsASecondAfterOpening) {
    // The level screen's own template is not part of this test; a stand-in with the name will do.
    const std::string gameScene = game::AppConstant::ScenePrefix() + "GameScene";
    ASSERT_EQ(gameScene, "Tavrin_GameScene");
    // Registered before the tap, under the path built from the scene name, so that entering the
    // level finds a template to load.
    eng::Resources::Add<eng::Template>(
        "Scenes/" + gameScene, eng::Template::FromText(R"({"objects": [{"name": "Level"}]})", "Game.json"));
    std::string loaded;
    world->Scene().SetSceneLoadedListener([&](const std::string& name) { loaded = name; });
    // The second win of a run asks for the store review.
    game::GameMan::Instance()->successCount = 2;

    // What the level screen hands over for next and replay alike.
    auto enterGame = [] { game::GameMan::Instance()->CheckAndEnterGameScene(); };
    ASSERT_NE(WipeResultComponent::CreateAndPop(true, 7, enterGame, enterGame), nullptr);
    world->StepSeconds(0.5f);
    // Open is not used here and view stays empty, so the dialog is taken from the top of the
    // stack, which is its back element.
    const eng::SceneObject* shown = game::DialogManager::Instance()->dialogStack.back().Get();
    ASSERT_NE(shown, nullptr);
    world->Tap(Centre(*shown, "WinView/Next"));
    EXPECT_EQ(loaded, gameScene);
    EXPECT_TRUE(sdk->CallsTo("launchAppReview").empty()) << "not before a second has passed";

    // With the 0.5 s stepped before the tap, at least 1.1 s have now passed since opening. The
    // request still arrives although the scene has changed in between.
    world->StepSeconds(0.6f);
    EXPECT_EQ(sdk->CallsTo("launchAppReview").size(), 1u);
    world->StepSeconds(2.0f);
    EXPECT_EQ(sdk->CallsTo("launchAppReview").size(), 1u) << "once per opening";
}

TEST_F(WipeResultTest, LooksLikeAWinDialog) {
    ASSERT_NE(Open(12), nullptr);
    world->StepSeconds(0.5f);  // the stars are in
    const glm::vec2 next = Centre(*view, "WinView/Next");
    const glm::vec2 star = Centre(*view, "WinView/Stars/StarMiddle");
    // The picture has to be asked for before the step, because the step is what draws the frame
    // that is read below.
    grab.wanted = true;
    world->Step();
    const eng::Image& shot = grab.image;
    ASSERT_EQ(shot.Width(), 720);
    const std::string path = ::testing::TempDir() + "tavrin_wipe_result.png";
    EXPECT_TRUE(eng::PngWriter::Write(shot, path)) << path;

    auto at = [&](glm::vec2 p) { return shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // The next button is green, the middle star golden.
    const glm::u8vec4 green = at(next + glm::vec2(-120, -20));
    EXPECT_GT(green.g, green.r + 40);
    EXPECT_GT(green.g, green.b + 40);
    const glm::u8vec4 gold = at(star);
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, gold.g);
    // The level screen around the dialog is dimmed to a fifth by the overlay.
    const glm::u8vec4 corner = at({20, 20});
    // Backdrop holds channels from 0 to 1 while pixels run from 0 to 255. A blue of 0.5, for
    // example, would give 0.5 * 0.2 * 255 = 25.5, and pixels from 20 to 31 would pass.
    EXPECT_NEAR(corner.b, Backdrop.b * 0.2f * 255.0f, 6.0f);
}

}  // namespace
}  // namespace test
