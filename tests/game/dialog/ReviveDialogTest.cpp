/*
 * Runs the revive dialog against the game's ad and store singletons and checks how it ends: by
 * countdown, by refusal or by a watched video. Opening it stores a reference to its scene object
 * in view, which turns empty once the dialog is gone, and its callback appends to answers. Videos
 * are played by calling the ad manager's report methods in order, after which time must be stepped
 * before the reward is judged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Loc.h"
#include "game/boot/InstallGameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/dialog/RewardDialogs.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/revive/ReviveComponent.h"
#include "game/rules/store/StoreMan.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

using game::ReviveComponent;

namespace test {
namespace {

// The revive dialog with the rewarded videos wired as at start-up: the app selection passes the
// dialog's request to StoreMan, the ad policy's one listener.
class ReviveDialogTest : public CommonDialogsTest {
  protected:
    // The base set-up comes first, since the calls after it work on the world's singletons. The
    // app is selected and the hooks are installed before StoreMan starts, as at start-up.
    void SetUp() override {
        CommonDialogsTest::SetUp();
        game::RegisterDialogStackComponents();
        game::InstallGameHooks();
        game::PlayerMan::Instance()->InitData();
        game::AdsManager::Instance()->Init(30);
        game::AppsMan::Instance()->SelectApp(game::AppName::Tavrin);
        game::StoreMan::Instance()->Init();
    }
    ReviveComponent* Open() {
        ReviveComponent* dialog =
            ReviveComponent::CreateAndPop([this](bool revived) { answers.push_back(revived); });
        // When no dialog is created, view keeps its former value, so tests check the returned
        // pointer first.
        if (dialog) view.Reset(&dialog->GetSceneObject());
        return dialog;
    }
    // The SDK's reports of a rewarded video that ran to its end (or was skipped).
    static void PlayVideo(bool watched) {
        // The finish report carries the outcome, and it comes between the begin and end reports.
        // No time passes here, so a caller that expects a reward has to step the world afterwards.
        game::AdsManager* ads = game::AdsManager::Instance();
        ads->OnShowVideoAdBegin();
        ads->OnVideoAdFinished(watched ? R"({"isSkipped":false})" : R"({"isSkipped":true})");
        ads->OnShowVideoAdEnd();
    }

    // One entry per answer, so a test sees both the value given and whether the dialog answered
    // more than once.
    std::vector<bool> answers;
    eng::Ref<eng::SceneObject> view;
};

TEST_F(ReviveDialogTest, CountsDownThreeTwoOneZeroThenClosesUnrevivedOnce) {
    ReviveComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->countDownText);
    // The label is held by a reference of its own, because the dialog pointer may no longer be
    // used once the countdown has closed the dialog inside the loop.
    const eng::Ref<eng::Label> label = dialog->countDownText;
    std::vector<std::string> shown;
    // The frame limit ends the loop even if the dialog stays open; the checks below then fail
    // instead of the test hanging.
    for (int frame = 0; view && frame < 1000; ++frame) {
        // The text is read before the step, so the opening "4" is caught, and it is stored only
        // when it differs from the last one, which reduces many frames per number to one entry.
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
    // The two steps bracket the four seconds: still open at 3.9 s, gone by 4.1 s.
    world->StepSeconds(3.9f);
    EXPECT_TRUE(view);
    world->StepSeconds(0.2f);
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ReviveDialogTest, ContinueWithoutAReadyVideoSaysSoAndLeavesTheCountdownRunning) {
    ReviveComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    world->StepSeconds(0.5f);
    // This test never scripts a ready video, so the press must lead to the notice and not to an
    // SDK call.
    Press(*view, "Window/Continue");
    EXPECT_FALSE(dialog->stopped);
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    ASSERT_FALSE(Dialogs().dialogStack.empty());
    auto* notice = Dialogs().dialogStack.back()->GetComponent<game::NoticeComponent>();
    ASSERT_NE(notice, nullptr) << "the player is told there is no video";
    EXPECT_EQ(notice->lbInfo->text, eng::Loc::Text(game::NoVideoTerm));
    // With the half second before the press this makes 4.5 s, past the four-second countdown, so
    // the dialog closes although the notice was put over it.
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
    // Six seconds outlast the whole countdown, so a dialog still open proves that it was stopped
    // and not merely slowed. The label keeps the number it had at the press, half a second in.
    world->StepSeconds(6.0f);
    ASSERT_TRUE(view) << "a skipped video stops the countdown and keeps the dialog";
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog->countDownText->text, "3");

    Press(*view, "Window/Continue");
    PlayVideo(true);
    // 0.3 s falls short of the half-second wait and 0.3 + 0.4 = 0.7 s goes past it, so the pair
    // pins down when the answer comes.
    world->StepSeconds(0.3f);
    EXPECT_TRUE(view) << "the reward is judged half a second after the video closes";
    world->StepSeconds(0.4f);
    EXPECT_FALSE(view);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // A further video report after the dialog has gone must not reach its callback again.
    PlayVideo(true);
    world->StepSeconds(1.0f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// The revive video goes the way every video goes, so the videos after it are still answered
// and paid.
TEST_F(ReviveDialogTest, AfterAReviveVideoLaterVideosOfTheRunAreStillAnsweredAndPaid) {
    sdk->SetIntResult("isRewardVideoReady", 1);
    ASSERT_NE(Open(), nullptr);
    world->StepSeconds(0.5f);
    Press(*view, "Window/Continue");
    PlayVideo(true);
    // 0.7 s covers the half-second wait before a video is judged; the two later videos get the
    // same time.
    world->StepSeconds(0.7f);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(game::StoreMan::Instance()->rewardVideoName, "revive");
    EXPECT_EQ(game::PlayerMan::Instance()->player.rewardedAdCount, 1) << "counted like any video";

    std::vector<bool> skip;
    game::StoreMan::Instance()->CheckAndShowRewardVideo("skip",
                                                        [&](bool watched) { skip.push_back(watched); });
    PlayVideo(true);
    world->StepSeconds(0.7f);
    EXPECT_EQ(skip, std::vector<bool>{true});

    const int32_t before = game::PlayerMan::Instance()->GetDiamonds();
    // Without a callback the outcome shows in the balance instead: this name pays 500 diamonds.
    // The count then stands at three, one for each video watched in this test.
    game::StoreMan::Instance()->CheckAndShowRewardVideo("skin_store", nullptr);
    PlayVideo(true);
    world->StepSeconds(0.7f);
    EXPECT_EQ(game::PlayerMan::Instance()->GetDiamonds(), before + 500);
    EXPECT_EQ(game::PlayerMan::Instance()->player.rewardedAdCount, 3);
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
