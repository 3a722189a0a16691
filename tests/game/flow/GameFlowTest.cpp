#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/feel/FireworksShow.h"
#include "game/cleaning/hint/DirtHint.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/skins/FrameDecoration.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/wipe/GlassClean.h"
#include "game/data/config/ConfigMan.h"
#include "game/dialog/DialogManager.h"
#include "game/effects/frames/FrameAnimator.h"
#include "game/rules/GameMan.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/callback/NativeCallBack.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

using game::CleanStep;
using game::GameStep;

size_t OpenDialogs() {
    return game::DialogManager::Instance()->dialogStack.size();
}

bool NextShown(const game::TavrinGameView& view) {
    return view.nextButton->ActiveInHierarchy();
}

// The area the tools are taken over: the pane of level 1 with a margin.
constexpr glm::vec2 PaneLow{-3.1f, -4.2f};
constexpr glm::vec2 PaneHigh{3.1f, 4.2f};

TEST_F(GameFlowTest, BootPlaysLevelOneThroughItsStagesWinsAndTheDialogStartsLevelTwo) {
    LogCapture log;
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    // The boot set up the run: the SDK's receiver outlives scenes, analytics reach the SDK.
    eng::SceneObject* receiver = world->Scene().Find("NativeCallBack");
    ASSERT_TRUE(receiver);
    EXPECT_TRUE(world->Scene().IsPersistentRoot(receiver));
    EXPECT_EQ(CallsWith("trackEvent", "Memory"), 1u);
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
    EXPECT_EQ(view->levelId, 1);
    EXPECT_EQ(view->lblLevel->text, "Level 1");
    EXPECT_EQ(view->lblPercent->text, "0%");
    EXPECT_FALSE(NextShown(*view));
    EXPECT_EQ(CallsWith("showBannerAd", "bottom"), 1u);
    ASSERT_EQ(view->cleanStep, CleanStep::Step1);

    // Scrape: the reading shows as it goes, truncated; a clean pane moves on by itself 1.8 s later.
    SlideIn();
    Snapshot("1-scrape-start");
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    ASSERT_GT(scrape->obstacleCount, 1);
    const auto scrapePath = Columns(PaneLow, PaneHigh, 0.9f);
    StrokeTool(*view->scraper, {0, 0}, scrapePath, 0.5f, [&] { return scrape->completedObstacleCount > 0; });
    world->Step();
    Snapshot("2-scrape-under-way");
    const int knocked = scrape->completedObstacleCount;
    ASSERT_LT(knocked, scrape->obstacleCount);
    const double fraction = static_cast<double>(knocked) / scrape->obstacleCount;
    EXPECT_FLOAT_EQ(view->levelProgress->fillAmount, static_cast<float>(fraction));
    EXPECT_EQ(view->lblPercent->text, std::to_string(static_cast<int>(std::floor(fraction * 100))) + "%");
    StrokeTool(*view->scraper, {0, 0}, scrapePath, 0.5f, [&] { return view->gameStep != GameStep::Start; });
    ASSERT_EQ(view->gameStep, GameStep::StageWin)
        << scrape->completedObstacleCount << " of " << scrape->obstacleCount;
    EXPECT_EQ(view->lblPercent->text, "100%");
    Snapshot("3-scrape-end");
    world->StepSeconds(1.65f);
    EXPECT_EQ(view->cleanStep, CleanStep::Step1);
    world->StepSeconds(0.15f);
    EXPECT_EQ(view->cleanStep, CleanStep::Step2);
    EXPECT_EQ(view->gameStep, GameStep::Start);
    EXPECT_FALSE(NextShown(*view));

    // Spray: past the threshold the Next button shows 3 s later, and pressing it moves on.
    SlideIn();
    game::PaintCleaner* spray = game::PaintCleaner::Instance.Get();
    ASSERT_TRUE(spray);
    StrokeTool(*view->cleaner, {0, game::PaintCleaner::BubbleHeight}, Rows(PaneLow, PaneHigh, 1.2f), 0.2f,
               [&] { return spray->ended; });
    ASSERT_TRUE(spray->ended) << spray->GetProgressPercent();
    Snapshot("4-foamed");
    EXPECT_EQ(view->gameStep, GameStep::Start);
    world->StepSeconds(2.85f);
    EXPECT_FALSE(NextShown(*view));
    world->StepSeconds(0.15f);
    ASSERT_TRUE(NextShown(*view));
    const int32_t clicks = game::AudioPlayer::Instance()->EffectStarts("button");
    TapElement(*view->nextButton);
    EXPECT_EQ(game::AudioPlayer::Instance()->EffectStarts("button"), clicks + 1);
    EXPECT_EQ(view->cleanStep, CleanStep::Step3);
    EXPECT_FALSE(NextShown(*view));

    // Wipe: the same, and leaving the last stage wins the level.
    SlideIn();
    game::GlassClean* wipe = game::GlassClean::Instance.Get();
    ASSERT_TRUE(wipe);
    StrokeTool(*view->brush, {0, 0}, Rows(PaneLow, PaneHigh, 0.9f), 0.45f,
               [&] { return wipe->GetProgressPercent() > 0.5f; });
    Snapshot("5-half-wiped");
    // The last row stops short of the pane's corner: past the threshold, short of perfect.
    std::vector<glm::vec2> rows = Rows(PaneLow, PaneHigh, 0.9f);
    rows.back().x = -1.0f;
    StrokeTool(*view->brush, {0, 0}, rows, 0.45f, nullptr);
    world->StepSeconds(0.25f);
    ASSERT_TRUE(wipe->ended) << wipe->GetProgressPercent();
    ASSERT_LT(wipe->GetProgressPercent(), 1.0f);
    Snapshot("6-clean");
    world->StepSeconds(3.0f);
    ASSERT_TRUE(NextShown(*view));
    ASSERT_EQ(CallsWith("trackEvent", "Tavrin_LevelPass"), 0u);
    TapElement(*view->nextButton);
    ASSERT_EQ(view->gameStep, GameStep::Win);

    // The win is reported once, with the level it was, and the counter is saved.
    ASSERT_EQ(CallsWith("trackEvent", "Tavrin_LevelPass"), 1u);
    for (const plat::SdkCall& call : sdk->CallsTo("trackEvent")) {
        if (call.args.at(0).Text() == "Tavrin_LevelPass") {
            EXPECT_EQ(call.args.at(1).Text(), R"({"level":"1"})");
        }
    }
    EXPECT_EQ(StoredRecord().value("level", 0), 2);

    // The game clock has not moved since the boot, so the ad pacing (30 s) refuses the
    // interstitial, and the dialog follows 0.4 s after the attempt at 0.5 s.
    world->StepSeconds(0.8f);
    EXPECT_TRUE(log.Contains("AdsManager showInterstitial place:"));
    EXPECT_TRUE(sdk->CallsTo("showInterstitalAd").empty());
    EXPECT_EQ(OpenDialogs(), 0u);
    world->StepSeconds(0.15f);
    ASSERT_EQ(OpenDialogs(), 1u);
    auto* dialog = world->Scene().FindObjectOfType<game::WipeResultComponent>();
    ASSERT_TRUE(dialog && dialog->btnNext);
    Snapshot("7-win-dialog");
    EXPECT_TRUE(game::AudioPlayer::Instance()->IsPlayingEffect("level_win"));
    EXPECT_EQ(CallsWith("showBannerAd", "bottom"), 2u);

    // Its next button reloads the game scene, which plays level 2 on a new view (held by
    // reference: the new one may be made where the old one was).
    world->StepSeconds(0.5f);
    // A Ref, not the pointer: the next level's view may be made where this one was.
    const eng::Ref<game::TavrinGameView> played(view);
    TapElement(*dialog->btnNext);
    game::TavrinGameView* next = WaitForLevel();
    ASSERT_TRUE(next);
    EXPECT_FALSE(played);
    EXPECT_EQ(next->levelId, 2);
    EXPECT_EQ(next->lblLevel->text, "Level 2");
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_EQ(CallsWith("trackEvent", "Tavrin_LevelPass"), 1u);
}

TEST_F(GameFlowTest, TheWinDialogWaitsForAShownInterstitialAtMostTenSecondsAndOpensOnce) {
    struct Case {
        const char* name;
        int64_t clockMillis;  // the game clock at the win, from the boot
        bool ready;
        float endAfter;  // seconds from the attempt to the ad's end report; < 0: none
        bool shown;
        float dialogAfter;  // seconds from the attempt to the dialog
    } cases[] = {
        {"paced out", 29000, true, -1, false, 0.4f},
        {"not ready", 31000, false, -1, false, 0.4f},
        {"ends after 2 s", 31000, true, 2.0f, true, 2.4f},
        {"never ends", 31000, true, -1, true, 10.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        sdk->SetIntResult("isInterstitialAdReady", c.ready ? 1 : 0);
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        SetClock(c.clockMillis);
        view->SwitchWin();
        EXPECT_EQ(view->gameStep, GameStep::Win);
        // Won once: neither a second win nor Next changes anything.
        view->SwitchWin();
        view->ClickNext();
        EXPECT_EQ(CallsWith("trackEvent", "Tavrin_LevelPass"), 1u);

        world->StepSeconds(0.5f + Frame);
        EXPECT_EQ(sdk->CallsTo("showInterstitalAd").size(), c.shown ? 1u : 0u);
        if (!c.ready) {
            EXPECT_EQ(CallsWith("trackEvent", "Tavrin_WatchISNotPrepared"), 1u);
        }
        float elapsed = Frame;  // since the attempt
        if (c.endAfter >= 0) {
            world->StepSeconds(c.endAfter - elapsed - Frame);
            sdk->Fire("onInterstitialAdFinished", R"({"channelName":"desktop"})");
            world->Step();
            elapsed = c.endAfter;
        }
        world->StepSeconds(c.dialogAfter - elapsed - 0.1f);
        EXPECT_EQ(OpenDialogs(), 0u);
        world->StepSeconds(0.2f);
        EXPECT_EQ(OpenDialogs(), 1u);
        // A report after the wait ran out, or the wait running out after the report, opens
        // nothing more.
        if (c.shown && c.endAfter < 0) sdk->Fire("onInterstitialAdFinished", R"({"channelName":"desktop"})");
        const float waitEnd = game::TavrinGameView::InterstitialWaitCap + 0.5f;
        world->StepSeconds(std::max(0.5f, waitEnd - (c.dialogAfter + 0.1f)));
        EXPECT_EQ(OpenDialogs(), 1u);
        EXPECT_EQ(world->Scene().FindObjectsOfType<game::WipeResultComponent>().size(), 1u);

        // The view closes the dialogs as its scene goes.
        game::GameMan::Instance()->CheckAndEnterGameScene();
        ASSERT_TRUE(WaitForLevel());
        EXPECT_EQ(OpenDialogs(), 0u);
        EXPECT_TRUE(world->Scene().FindObjectsOfType<game::WipeResultComponent>(true).empty());
    }
}

TEST_F(GameFlowTest, ALevelBeyondTheAuthoredOnesPlaysTheStoredRandomTemplateUnderItsOwnNumber) {
    game::ConfigMan::Instance()->Reload();
    const int32_t beyond = game::ConfigMan::Instance()->GetMaxLevel() + 4;
    eng::Prefs::SetString(game::PlayerMan::PLAYER_KEY, nlohmann::json{{"level", beyond}}.dump());
    LogCapture log;
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->levelId, beyond);
    EXPECT_EQ(view->lblLevel->text, "Level " + std::to_string(beyond));
    const int32_t shown = game::PlayerMan::Instance()->player.randomLevelId;
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, game::ConfigMan::Instance()->GetMaxLevel());
    EXPECT_TRUE(log.Contains("level path:Tavrin/Prefabs/Levels/Level " + std::to_string(shown)));
    EXPECT_TRUE(view->levelComp);
}

TEST_F(GameFlowTest, ASecondVisitOfTheBootSceneKeepsTheRunAsItIs) {
    ASSERT_TRUE(Boot());
    const int64_t paced = game::AdsManager::Instance()->AdPlaceMap().at(game::AdsPlace::Pass).lastShowTime;
    SetClock(5000);
    world->Scene().LoadScene("Boot");
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
    EXPECT_EQ(game::AdsManager::Instance()->AdPlaceMap().at(game::AdsPlace::Pass).lastShowTime, paced);
    EXPECT_EQ(world->Scene().FindObjectsOfType<game::NativeCallBack>(true).size(), 1u);
}

TEST_F(GameFlowTest, PerfectStagesAdvanceOnceAndANextShownTooLateNeverAppears) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    // Perfect within 3 s of the threshold: the button never comes, the stage moves on at 1.8 s.
    view->OnDirtyCleanCompleted();
    world->StepSeconds(1.0f);
    view->OnPerfect();
    EXPECT_EQ(view->gameStep, GameStep::StageWin);
    view->OnPerfect();  // a second report changes nothing
    world->StepSeconds(1.9f);
    EXPECT_EQ(view->cleanStep, CleanStep::Step2);
    world->StepSeconds(2.5f);
    EXPECT_FALSE(NextShown(*view));

    // Next pressed while waiting for the automatic advance moves on at once, and only once.
    SlideIn();
    view->OnPerfect();
    view->OnNextClicked();
    EXPECT_EQ(view->cleanStep, CleanStep::Step3);
    EXPECT_EQ(view->gameStep, GameStep::Start);
    world->StepSeconds(2.5f);
    EXPECT_EQ(view->cleanStep, CleanStep::Step3);
    EXPECT_EQ(view->gameStep, GameStep::Start);

    // Losing stops the level while it is played, and only then.
    EXPECT_FALSE(view->IsRunning()) << "the moving parts wait for the first touch";
    world->Tap(Pixel({0, 0}));
    EXPECT_TRUE(view->IsRunning());
    view->SwitchLose();
    EXPECT_EQ(view->gameStep, GameStep::End);
    EXPECT_FALSE(view->IsRunning());
}

}  // namespace

namespace {

// Closing the win dialog leaves the won pane with the Next button, which starts the next level.
TEST_F(GameFlowTest, ClosingTheWinDialogLeavesNextToGoOn) {
    LogCapture log;
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    view->SwitchWin();
    ASSERT_TRUE(world->StepUntil([] { return OpenDialogs() == 1; }, 2.0f));
    auto* dialog = world->Scene().FindObjectOfType<game::WipeResultComponent>();
    ASSERT_TRUE(dialog);
    world->StepSeconds(0.5f);
    eng::SceneObject* close = dialog->GetSceneObject().FindChild("WinView/Close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(NextShown(*view));
    TapElement(*close);
    world->Step(2);
    EXPECT_EQ(OpenDialogs(), 0u);
    ASSERT_TRUE(NextShown(*view));
    EXPECT_TRUE(log.Contains("TavrinGameView win dialog closed, Next leads on"));

    const eng::Ref<game::TavrinGameView> won(view);
    TapElement(*view->nextButton);
    game::TavrinGameView* next = WaitForLevel();
    ASSERT_TRUE(next);
    EXPECT_FALSE(won);
    EXPECT_EQ(next->levelId, 2);
}

}  // namespace

namespace {

TEST_F(GameFlowTest, TheSkinButtonOpensTheStoreAndASkinWonThereDressesTheToolsAtOnce) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    game::PlayerMan* player = game::PlayerMan::Instance();
    player->AddDiamonds(1000, "test", "", 0, false);
    const eng::SceneObject* scraperSprite = view->scraper->FindChild("Sprite");
    ASSERT_TRUE(scraperSprite);
    const auto spriteName = [](const eng::SceneObject& object) {
        const auto* renderer = object.GetComponent<eng::SpriteRenderer>();
        return renderer && renderer->sprite ? renderer->sprite->Name() : std::string();
    };
    EXPECT_EQ(spriteName(*scraperSprite), "scraper");

    ASSERT_TRUE(view->btnSkin);
    TapElement(*view->btnSkin);
    auto* store = world->Scene().FindObjectOfType<game::TavrinStoreComponent>();
    ASSERT_TRUE(store) << "the level screen's skin button opens the store";
    EXPECT_EQ(store->currentType, game::ItemType::SKIN);
    EXPECT_TRUE(player->IsClickedSkin());
    EXPECT_NE(eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, "").find("\"clickedSkin\":true"),
              std::string::npos);
    world->StepSeconds(0.5f);

    TapElement(store->btnRandomUnlock->GetSceneObject());
    world->StepSeconds(3.1f);
    const int32_t won = player->GetCurrentSkinId(game::ItemType::SKIN);
    ASSERT_GT(won, 1);
    EXPECT_EQ(player->GetDiamonds(), 0);
    EXPECT_EQ(spriteName(*scraperSprite), "scraper_" + std::to_string(won)) << "the tool follows at once";
    Snapshot("skin-store-won");

    // The decoration follows its own event.
    auto* decoration = world->Scene().FindObjectOfType<game::FrameDecoration>();
    ASSERT_TRUE(decoration);
    EXPECT_EQ(spriteName(decoration->GetSceneObject()), "skin_1");
    player->SetClaimedSkin(11, game::ItemType::EGG_SKIN);
    player->SetCurrentSkinId(11, game::ItemType::EGG_SKIN, true);
    world->Step();
    EXPECT_EQ(spriteName(decoration->GetSceneObject()), "skin_11");
    EXPECT_TRUE(decoration->placed);
}

// One sweep leaves stripes of the pane dirty: resting, the player is shown them. Wiping on
// until every stripe is clean makes the stage perfect, and the fireworks follow.
TEST_F(GameFlowTest, TheHintShowsTheStripesAWipeMissedAndAPerfectWipeEndsInFireworks) {
    LogCapture log;
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    // Past the scrape and spray stages, each tool slid in and out again.
    for (int skip = 0; skip < 2; ++skip) {
        SlideIn();
        view->ClickNext();
    }
    ASSERT_EQ(view->cleanStep, CleanStep::Step3);
    SlideIn();
    game::GlassClean* wipe = game::GlassClean::Instance.Get();
    ASSERT_TRUE(wipe);
    StrokeTool(*view->brush, {0, 0}, Rows(PaneLow, PaneHigh, 1.5f), 0.45f, nullptr);
    world->StepSeconds(3.5f);
    const float reading = wipe->GetProgressPercent();
    EXPECT_GT(reading, 0.8f);
    EXPECT_LT(reading, 1.0f);
    auto* hint = view->GetSceneObject().GetComponent<game::DirtHint>();
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Spots().empty()) << reading;
    Snapshot("hint-wipe");
    // The twinkle at the heart of a glow is a looping sprite sequence: every frame shows, and
    // it wraps round to the start again and again.
    const game::FrameAnimator* sparkle = hint->Sparkle(0);
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->frames.size(), static_cast<size_t>(game::DirtHint::SparkleFrames));
    std::set<int> seen;
    int wraps = 0;
    for (int i = 0, last = sparkle->currentFrameIndex; i < 64; ++i, last = sparkle->currentFrameIndex) {
        world->Step();
        seen.insert(sparkle->currentFrameIndex);
        wraps += sparkle->currentFrameIndex < last ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), sparkle->frames.size());
    EXPECT_GE(wraps, 2);
    EXPECT_TRUE(sparkle->Enabled());

    // Sweeps across and along, between the last lines, until the pane is perfect.
    for (int pass = 0; pass < 8 && view->gameStep == GameStep::Start; ++pass) {
        const float phase = (pass / 2) % 2 == 0 ? 0.45f : 0.0f;
        const glm::vec2 low = PaneLow + glm::vec2(pass % 2 == 0 ? 0 : phase, pass % 2 == 0 ? phase : 0);
        StrokeTool(*view->brush, {0, 0},
                   pass % 2 == 0 ? Columns(low, PaneHigh, 0.9f) : Rows(low, PaneHigh, 0.9f), 0.45f,
                   [&] { return view->gameStep != GameStep::Start; });
        world->StepSeconds(0.3f);
    }
    ASSERT_EQ(view->gameStep, GameStep::StageWin) << wipe->GetProgressPercent();
    world->StepSeconds(game::TavrinGameView::FireworksDelay + 0.2f);
    ASSERT_TRUE(view->successEffect);
    EXPECT_TRUE(view->successEffect->ActiveInHierarchy());
    Snapshot("fireworks");
    // A volley of bursts, each playing the burst sequence once, forward, to its last frame,
    // reporting its end once and then hiding.
    auto* show = view->successEffect->GetComponent<game::FireworksShow>();
    ASSERT_TRUE(show);
    const std::vector<eng::Ref<game::FrameAnimator>>& bursts = show->Bursts();
    ASSERT_EQ(bursts.size(), game::FireworksShow::Volley.size());
    std::vector<std::vector<int>> played(bursts.size());
    std::vector<int> ends(bursts.size(), 0);
    for (size_t b = 0; b < bursts.size(); ++b) bursts[b]->FinishEvent.AddListener([&ends, b] { ++ends[b]; });
    for (int i = 0; i < 128 && show->Finished() < bursts.size(); ++i) {
        world->Step();
        for (size_t b = 0; b < bursts.size(); ++b) {
            if (!bursts[b]->Enabled()) continue;
            const int frame = bursts[b]->currentFrameIndex;
            if (played[b].empty() || played[b].back() != frame) played[b].push_back(frame);
        }
    }
    EXPECT_EQ(show->Launched(), bursts.size());
    EXPECT_EQ(show->Finished(), bursts.size());
    const int last = static_cast<int>(bursts.back()->frames.size()) - 1;
    ASSERT_GE(last, 5);
    std::vector<int> whole;
    for (int f = 1; f <= last; ++f) whole.push_back(f);
    // Watched from its launch, the last burst shows every frame; its first, set at the launch,
    // is seen only when the animator's first update comes a frame later.
    std::vector<int> lastPlayed = played.back();
    if (!lastPlayed.empty() && lastPlayed.front() == 0) lastPlayed.erase(lastPlayed.begin());
    EXPECT_EQ(lastPlayed, whole);
    for (size_t b = 0; b < bursts.size(); ++b) {
        EXPECT_TRUE(std::is_sorted(played[b].begin(), played[b].end())) << b;
        EXPECT_EQ(ends[b], 1) << b;
        EXPECT_EQ(bursts[b]->currentFrameIndex, last) << b;
        EXPECT_FALSE(bursts[b]->Enabled()) << b;
        EXPECT_FALSE(bursts[b]->GetSceneObject().ActiveSelf()) << b;
    }
    world->StepSeconds(1.5f);
    EXPECT_TRUE(log.Contains("TavrinGameView stage done level:1 step:Step3 perfect"));
}

}  // namespace
