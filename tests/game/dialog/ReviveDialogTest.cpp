/*
 * Runs the revive dialog through its possible endings: the countdown running out, a refusal, and a
 * rewarded video that is skipped or watched. Each answer is appended to a vector, so comparing the
 * whole vector checks the value and also that it was given once. Time moves only when a test steps
 * the world, which lets the tests check just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dialog/revive/ReviveComponent.h"
#include "game/services/ads/AdsManager.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

using game::ReviveComponent;

namespace test {
namespace {

class ReviveDialogTest : public CommonDialogsTest {
  protected:
    ReviveComponent* Open() {
        ReviveComponent* dialog =
            ReviveComponent::CreateAndPop([this](bool revived) { answers.push_back(revived); });
        if (dialog) view.Reset(&dialog->GetSceneObject());
        return dialog;
    }
    // The SDK's reports of a rewarded video that ran to its end (or was skipped).
    static void PlayVideo(bool watched) {
        // These calls go straight to the ads manager, in the order begin, finished, end. The
        // skipped flag travels in the middle one as JSON.
        game::AdsManager* ads = game::AdsManager::Instance();
        ads->OnShowVideoAdBegin();
        ads->OnVideoAdFinished(watched ? R"({"isSkipped":false})" : R"({"isSkipped":true})");
        ads->OnShowVideoAdEnd();
    }

    std::vector<bool> answers;
    eng::Ref<eng::SceneObject> view;
};

TEST_F(ReviveDialogTest, CountsDownThreeTwoOneZeroThenClosesUnrevivedOnce) {
    ReviveComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->countDownText);
    const eng::Ref<eng::Label> label = dialog->countDownText;
    std::vector<std::string> shown;
    // The frame limit ends the loop if the dialog fails to close. The view is tested before the
    // label is read, since both go away with the dialog.
    for (int frame = 0; view && frame < 1000; ++frame) {
        // A text is stored only when it differs from the last one, so the many frames showing "3"
        // leave one entry. The "4" is caught because the first reading comes before the first
        // step.
        if (label && (shown.empty() || shown.back() != label->text)) shown.push_back(label->text);
        world->Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Dialogs().HasDialog());
}

TEST_F(ReviveDialogTest, ClosesAboutFourSecondsAfterOpening) {
    ASSERT_NE(Open(), nullptr);
    world->StepSeconds(3.9f);
    EXPECT_TRUE(view);
    world->StepSeconds(0.2f);
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ReviveDialogTest, ContinueWithoutAReadyVideoLeavesTheCountdownRunning) {
    ReviveComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    world->StepSeconds(0.5f);
    Press(*view, "Window/Continue");
    EXPECT_FALSE(dialog->stopped);
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    // With the 0.5 seconds above this makes 4.5, past the closing time of about four seconds, so
    // the countdown cannot have been halted by the press.
    world->StepSeconds(4.0f);
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ReviveDialogTest, AWatchedVideoRevivesOnceAndASkippedOneLeavesItOpenAndStopped) {
    sdk->SetIntResult("isRewardVideoReady", 1);
    ReviveComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    world->StepSeconds(0.5f);

    Press(*view, "Window/Continue");
    EXPECT_TRUE(dialog->stopped);
    EXPECT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
    PlayVideo(false);
    // Six seconds is longer than the whole countdown, so a dialog still open here was really
    // stopped and not just slow.
    world->StepSeconds(6.0f);
    ASSERT_TRUE(view) << "a skipped video stops the countdown and keeps the dialog";
    EXPECT_TRUE(answers.empty());
    // The countdown was halted 0.5 seconds in, with about 3.5 left, and reads "3": the number
    // shown is rounded down.
    EXPECT_EQ(dialog->countDownText->text, "3");

    Press(*view, "Window/Continue");
    PlayVideo(true);
    world->StepSeconds(0.3f);
    EXPECT_TRUE(view) << "the reward is judged half a second after the video closes";
    world->StepSeconds(0.4f);
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // A further video report after closing must not reach the callback again.
    PlayVideo(true);
    world->StepSeconds(1.0f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ReviveDialogTest, NoThanksClosesUnrevived) {
    ASSERT_NE(Open(), nullptr);
    world->StepSeconds(0.5f);
    Press(*view, "Window/NoThanks");
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace test
