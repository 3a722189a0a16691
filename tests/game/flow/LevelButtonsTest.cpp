/*
 * Boots the level screen in a simulated world, presses its buttons and checks what reaches the ad
 * SDK, the saved record, the dialogs and the current scene. SDK reports are fired by hand, and the
 * world is then stepped until the delayed reactions are due. Tests that loop over cases build a
 * new world for each, so recorded calls, dialogs and progress do not carry over. Entering the game
 * scene again destroys the old view, so tests that expect this keep a Ref to it and afterwards use
 * the view that WaitForLevel answers.
 */
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Loc.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/core/constants/AppConstant.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/RewardDialogs.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/settings/SettingComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

using game::GameStep;

// The level screen's top bar, its tap-to-start prompt and the testers' clear button, on the real
// game scene and templates.
class LevelButtonsTest : public GameFlowTest {
  protected:
    // Taps the element and answers the button sounds the tap started.
    int TapCountingClicks(const eng::SceneObject& element) {
        // EffectStarts is a running count, so the difference leaves out sounds from earlier
        // presses. An answer of 1 means the tap sounded once: neither a silent button nor a
        // handler that ran twice.
        const int before = game::AudioPlayer::Instance()->EffectStarts("button");
        TapElement(element);
        return game::AudioPlayer::Instance()->EffectStarts("button") - before;
    }

    // The rewarded video as the SDK plays it, watched to the end or skipped, and StoreMan's
    // judgement half a second after it closes.
    void PlayVideo(bool skipped) {
        // The result is reported between the begin and the end, so it is already known when the
        // video closes. The 0.6 s step clears the half-second wait by 0.1 s, and callers can check
        // the outcome straight away.
        sdk->Fire("onShowVideoAdBegin");
        sdk->Fire("onVideoAdFinished", skipped ? R"({"isSkipped":true})" : R"({"isSkipped":false})");
        sdk->Fire("onShowVideoAdEnd");
        world->StepSeconds(0.6f);
    }

    // The analytics events the SDK received under the name, each as its parameter text.
    std::vector<std::string> TrackedParams(const std::string& name) const {
        // The order of sending is kept and an event never sent gives an empty list. Comparing the
        // answer with a one-element list therefore checks the parameter text and that the event
        // went out once.
        std::vector<std::string> params;
        for (const plat::SdkCall& call : sdk->CallsTo("trackEvent")) {
            if (call.args.at(0).Text() == name) params.push_back(call.args.at(1).Text());
        }
        return params;
    }
};

TEST_F(LevelButtonsTest, SkipOffersTheVideoAWatchedOneSkipsTheLevelARefusedOneResumesIt) {
    struct Case {
        const char* name;
        bool lost;          // the level was lost before the press
        bool ready;         // the SDK has a video
        bool skippedVideo;  // the player closed the video early
        // The expected outcome: true just for the rows where a video was ready and was watched to
        // its end, whether or not the level had been lost.
        bool skips;
    } cases[] = {
        {"playing, watched", false, true, false, true},      {"lost, watched", true, true, false, true},
        {"playing, closed early", false, true, true, false}, {"lost, closed early", true, true, true, false},
        {"no video ready", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        LogCapture log;
        sdk->SetIntResult("isRewardVideoReady", c.ready ? 1 : 0);
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        SlideIn();
        if (c.lost) {
            // A lost level keeps its skip button, so the press below must work from End as well as
            // from Start.
            view->SwitchLose();
            ASSERT_EQ(view->gameStep, GameStep::End);
        }
        ASSERT_TRUE(view->btnSkip && view->btnSkip->ActiveInHierarchy());
        EXPECT_EQ(TapCountingClicks(*view->btnSkip), 1);
        EXPECT_EQ(sdk->CallsTo("showRewardVideoAd").size(), c.ready ? 1u : 0u) << "the video is offered";
        if (!c.ready) {
            // back() must not be called on an empty stack, so emptiness is tested first. Either a
            // missing dialog or a top dialog of another kind gives null, which the assertion
            // reports.
            auto& stack = game::DialogManager::Instance()->dialogStack;
            auto* notice = stack.empty() ? nullptr : stack.back()->GetComponent<game::NoticeComponent>();
            ASSERT_NE(notice, nullptr) << "the player is told there is no video";
            EXPECT_EQ(notice->lbInfo->text, eng::Loc::Text(game::NoVideoTerm));
        }
        // Waiting for the video the view's own clock stands still; a lost level is not paused.
        EXPECT_EQ(view->stopped, c.ready && !c.lost);
        // Read after the press, so that the quarter second stepped next shows whether the clock is
        // held.
        const float clock = view->elpasedTime;
        world->StepSeconds(0.25f);
        // With a video pending the clock must not move at all. With no video ready it must run on,
        // even though the notice is open. A lost level that is waiting for its video meets neither
        // branch, so its clock is left unchecked.
        if (view->stopped) {
            EXPECT_EQ(view->elpasedTime, clock);
        } else if (view->gameStep == GameStep::Start) {
            EXPECT_GT(view->elpasedTime, clock);
        }

        // Taken before the video plays, because a watched one loads the scene again and leaves the
        // plain pointer dangling. From here the Ref tells whether the old view still exists, and
        // view is used again just where the level stays.
        const eng::Ref<game::TavrinGameView> pressed(view);
        if (c.ready) PlayVideo(c.skippedVideo);
        if (c.skips) {
            EXPECT_TRUE(log.Contains("TavrinGameView skip video watched, level 1 skipped"));
            game::TavrinGameView* next = WaitForLevel();
            ASSERT_TRUE(next);
            EXPECT_FALSE(pressed) << "the game scene was entered again";
            EXPECT_EQ(next->levelId, 2);
            EXPECT_EQ(StoredRecord().value("level", 0), 2);
        } else {
            // Another half second gives an unwanted reload time to happen before the old view is
            // checked.
            world->StepSeconds(0.5f);
            ASSERT_TRUE(pressed) << "the level stays";
            EXPECT_FALSE(view->stopped);
            EXPECT_EQ(view->levelId, 1);
            EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 1);
            // A refused video puts back the state from before the press: a level in play returns
            // to Start, while a lost one stays at End and is not revived.
            EXPECT_EQ(view->gameStep, c.lost ? GameStep::End : GameStep::Start);
            EXPECT_TRUE(log.Contains("TavrinGameView skip video not watched, level 1 goes on"));
        }
    }
}

TEST_F(LevelButtonsTest, ASecondSkipPressWhileTheFirstWaitsIsTheOneTheVideoDecides) {
    sdk->SetIntResult("isRewardVideoReady", 1);
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    // Two presses make two requests but a single video is played. If both requests were granted,
    // the run would go from level 1 to level 3 instead of level 2.
    view->OnSkipClicked();
    view->OnSkipClicked();
    EXPECT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 2u);
    // The first request heard "no" when the second took its place: the view still waits.
    EXPECT_TRUE(view->stopped);
    PlayVideo(false);
    game::TavrinGameView* next = WaitForLevel();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->levelId, 2) << "one video skips one level";
}

TEST_F(LevelButtonsTest, SkipOnAWonLevelOffersNoVideoTheCounterHasMovedOnAlready) {
    sdk->SetIntResult("isRewardVideoReady", 1);
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    // The win raises the counter from 1 to 2 at once, while this view still shows level 1. A skip
    // granted now would raise it again to 3, and level 2 would never be played.
    view->SwitchWin();
    ASSERT_EQ(game::PlayerMan::Instance()->GetLevel(), 2);
    view->OnSkipClicked();
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    EXPECT_FALSE(view->stopped);
    EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 2);
}

TEST_F(LevelButtonsTest, RestartPlaysTheSameLevelAgainTriesAnInterstitialAndReportsRefresh) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "after a loss" : "while playing");
        NewWorld();
        LogCapture log;
        // A ready ad is not enough, since the pacing must also have run out. The clock is
        // therefore set to 31000 ms, 1 s past the limit, before the press, and exactly one
        // interstitial is expected.
        sdk->SetIntResult("isInterstitialAdReady", 1);
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        // The second round restarts from End, which must lead to the same level, ad and event as a
        // restart during play.
        if (lost) view->SwitchLose();
        // Past the ad pacing's 30 s.
        SetClock(31000);
        const eng::Ref<game::TavrinGameView> played(view);
        EXPECT_EQ(TapCountingClicks(*view->btnRefresh), 1);
        EXPECT_TRUE(log.Contains("TavrinGameView restart level 1"));
        game::TavrinGameView* next = WaitForLevel();
        ASSERT_TRUE(next);
        EXPECT_FALSE(played) << "the game scene was loaded again";
        EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
        EXPECT_EQ(next->levelId, 1);
        EXPECT_EQ(sdk->CallsTo("showInterstitalAd").size(), 1u);
        // Sent with the scene prefix and an empty parameter object, once.
        EXPECT_EQ(TrackedParams("Tavrin_Refresh"), std::vector<std::string>{"{}"});
        // The bare name must stay unused, or one restart would be counted under two events.
        EXPECT_TRUE(TrackedParams("Refresh").empty());
    }
}

TEST_F(LevelButtonsTest, BackLeavesForTheMenu) {
    LogCapture log;
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    EXPECT_EQ(TapCountingClicks(*view->btnBack), 1);
    EXPECT_TRUE(log.Contains("TavrinGameView back from level 1 to Tavrin_MenuScene"));
    ASSERT_TRUE(world->StepUntil([&] { return world->Scene().SceneName() == "Tavrin_MenuScene"; }, 1.0f));
    // The static reference has to be empty once the menu is up, or code running there could reach
    // a view that went with its scene.
    EXPECT_FALSE(game::TavrinGameView::instance);
}

TEST_F(LevelButtonsTest, TheBackKeyPressesTheBackButtonUnlessADialogIsOpen) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    // The settings dialog gives the key something else to belong to, and HasTopUI confirms that it
    // is open before the key is pressed.
    TapElement(*view->btnSetting);
    ASSERT_TRUE(view->HasTopUI());
    eng::Services::Require<eng::Input>("input")->BackKey();
    // Two frames give a wrongly started scene change the chance to show.
    world->Step(2);
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene") << "the key belongs to the dialog";
    game::DialogManager::Instance()->CloseAll();
    // A frame passes after closing, so the second press meets a level with no dialog over it and
    // must lead to the menu.
    world->Step();
    eng::Services::Require<eng::Input>("input")->BackKey();
    ASSERT_TRUE(world->StepUntil([&] { return world->Scene().SceneName() == "Tavrin_MenuScene"; }, 1.0f));
}

TEST_F(LevelButtonsTest, SettingsAndTheSkinStoreOpenOverTheLevelAndCountAsTopUI) {
    struct Case {
        const char* name;
        // A pointer to member, because the table is built before any view exists. Each round
        // applies it to the view it has just booted.
        eng::Ref<eng::SceneObject> game::TavrinGameView::*button;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        bool (*opened)(const eng::Scene&);
    } cases[] = {
        {"settings", &game::TavrinGameView::btnSetting,
         [](const eng::Scene& s) { return s.FindObjectOfType<game::SettingComponent>() != nullptr; }},
        {"skin store", &game::TavrinGameView::btnSkin,
         [](const eng::Scene& s) { return s.FindObjectOfType<game::TavrinStoreComponent>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        // Checked before the press, so that the true reading further down can be put down to the
        // dialog this button opened.
        EXPECT_FALSE(view->HasTopUI());
        // The inner expression picks the view's Ref to the button, and the outer star gives the
        // scene object to tap.
        EXPECT_EQ(TapCountingClicks(*(view->*c.button)), 1);
        EXPECT_TRUE(c.opened(world->Scene()));
        EXPECT_TRUE(view->HasTopUI());
        EXPECT_EQ(view->gameStep, GameStep::Start) << "the level goes on under the dialog";
    }
}

TEST_F(LevelButtonsTest, TheClearButtonIsATestersToolThatErasesEverySavedValueAndOpensTheDebugPanel) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug" : "a player's game");
        NewWorld();
        // Set before the boot, so the flag is in place when the view is made. Both rounds assign
        // it, so neither depends on what an earlier test left there.
        game::AppConstant::Change()->debugTools = debug;
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view && view->btnClear);
        // Both saved values differ from their defaults, level 7 against 1 and music off against
        // on, so a wipe that missed either one would show in the checks below.
        game::PlayerMan::Instance()->ForceSetLevel(7);
        game::AudioPlayer::SetMusicOn(false);
        ASSERT_TRUE(eng::Prefs::HasKey(game::PlayerMan::PLAYER_KEY));
        EXPECT_EQ(view->btnClear->ActiveInHierarchy(), debug);
        // A player's game has the button hidden, and the handler itself must refuse too. The saved
        // level 7 shows that the record is untouched, not merely that its key exists.
        if (!debug) {
            // Not even a direct call reaches the wipe.
            view->OnClearClicked();
            EXPECT_TRUE(eng::Prefs::HasKey(game::PlayerMan::PLAYER_KEY));
            EXPECT_EQ(StoredRecord().value("level", 0), 7);
            EXPECT_FALSE(view->HasTopUI());
            continue;
        }
        EXPECT_EQ(TapCountingClicks(*view->btnClear), 1);
        EXPECT_FALSE(eng::Prefs::HasKey(game::PlayerMan::PLAYER_KEY));
        EXPECT_FALSE(eng::Prefs::HasKey(game::AudioPlayer::MusicOnKey));
        EXPECT_TRUE(game::AudioPlayer::IsMusicOn()) << "a switch erased reads as new";
        EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 1) << "the run starts over, not only the store";
        auto* panel = world->Scene().FindObjectOfType<game::TavrinDebugComponent>();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(view->HasTopUI());
        world->Step();
        EXPECT_EQ(panel->lblLevel->text, "Level:1");
    }
}

TEST_F(LevelButtonsTest, TheFirstStrokeOfTheLevelRemovesTheBannerAndStillCleans) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view && view->btnStart);
    EXPECT_TRUE(view->btnStart->ActiveInHierarchy()) << "the prompt shows at the start";
    EXPECT_EQ(CallsWith("showBannerAd", "bottom"), 1u);
    SlideIn();
    // A tap on the top bar is no start.
    TapElement(*view->btnSetting);
    EXPECT_TRUE(view->btnStart->ActiveInHierarchy());
    game::DialogManager::Instance()->CloseAll();
    world->Step();
    // The count runs from the boot, so zero covers both the tap on the top bar and the opening and
    // closing of the settings.
    EXPECT_EQ(CallsWith("removeBannerAd", "bottom"), 0u);

    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    // The stroke stops at the first obstacle completed. The touch that dismisses the prompt must
    // therefore also reach the scraper, and not be used up by the prompt.
    StrokeTool(*view->scraper, {0, 0}, Columns({-3.1f, -4.2f}, {3.1f, 4.2f}, 0.9f), 0.5f,
               [&] { return scrape->completedObstacleCount > 0; });
    EXPECT_EQ(CallsWith("removeBannerAd", "bottom"), 1u);
    EXPECT_FALSE(view->btnStart->ActiveInHierarchy());
    EXPECT_GT(scrape->completedObstacleCount, 0) << "the prompt took the stroke";
    // Later strokes leave the banner alone.
    StrokeTool(*view->scraper, {0, 0}, {{0, 0}, {1, 1}}, 0.5f, nullptr);
    // The count is still 1, so the removal belongs to the first stroke and is not repeated by
    // later ones.
    EXPECT_EQ(CallsWith("removeBannerAd", "bottom"), 1u);
}

// The level screen shows the banner until its first stroke: a reward dialog closing before it
// gives it back, one closing after it leaves it away.
TEST_F(LevelButtonsTest, ARewardDialogClosingBeforeTheFirstStrokeGivesTheBannerBackButNotAfterIt) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    // An ASSERT that fails in here leaves just the lambda, not the test, so the checks after each
    // call still run.
    auto closeReward = [&] {
        game::GetItemComponent* dialog =
            game::GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+1", nullptr);
        ASSERT_NE(dialog, nullptr);
        world->StepSeconds(0.4f);
        TapElement(*dialog->GetSceneObject().FindChild("Ok"));
        world->Step();
        // The banner can come back only when no reward dialog is left open, so a leftover one
        // would spoil the check that follows.
        ASSERT_FALSE(game::DialogManager::Instance()->HasDialog());
    };
    closeReward();
    // Closing the dialog removes the banner first and the level screen then shows it again. The
    // latest call is what tells, since both kinds are made.
    EXPECT_EQ(LastBannerCall(), "showBannerAd");

    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    StrokeTool(*view->scraper, {0, 0}, Columns({-3.1f, -4.2f}, {3.1f, 4.2f}, 0.9f), 0.5f,
               [&] { return scrape->completedObstacleCount > 0; });
    EXPECT_EQ(LastBannerCall(), "removeBannerAd");
    closeReward();
    // The dialog's own removal has to be the last word now: a show call after it would put the
    // banner back over a level in play.
    EXPECT_EQ(LastBannerCall(), "removeBannerAd");
}

}  // namespace
