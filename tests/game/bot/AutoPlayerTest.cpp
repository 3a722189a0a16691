#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GamePrepare.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/Monkey.h"
#include "game/bot/StrokePlanner.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/Utils.h"
#include "game/core/constants/GameStep.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"
#include "game/rules/GameMan.h"
#include "game/screens/home/LeaveGamePrompt.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/sdk/SdkSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using game::StrokePlanner;

TEST(StrokePlannerTest, SweepsReachBothEdgesAndAlternateDirection) {
    const auto rows = StrokePlanner::Rows({-1, -1}, {1, 1}, 0.8f);
    // Lines at -1, -0.2, 0.6 and the far edge 1, each a pair of points, back and forth.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front(), glm::vec2(-1, -1));
    EXPECT_EQ(rows[1], glm::vec2(1, -1));
    EXPECT_EQ(rows[2], glm::vec2(1, rows[2].y));
    EXPECT_EQ(rows.back().y, 1.0f);

    const auto shifted = StrokePlanner::Columns({-1, -1}, {1, 1}, 0.8f, 0.5f);
    EXPECT_FLOAT_EQ(shifted.front().x, -0.6f);
    EXPECT_EQ(shifted.back().x, 1.0f);
    EXPECT_EQ(shifted[0].y, -1.0f);
    EXPECT_EQ(shifted[1].y, 1.0f);

    // A flat area or no spacing is one line, never an endless one.
    EXPECT_EQ(StrokePlanner::Rows({0, 0}, {2, 0}, 0.5f).size(), 2u);
    EXPECT_EQ(StrokePlanner::Rows({0, 0}, {2, 3}, 0).size(), 2u);
}

// The bot alone on the game from its first scene, as the app runs it with --autoplay.
class AutoPlayerTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.0f / 32;
    static constexpr int64_t StartMillis = 1705312800000;
    // A person's pace through one level's three stages and the win dialog, with room to spare.
    static constexpr float LevelSeconds = 120;

    void SetUp() override {
        game::Utils::SetClockForTests(StartMillis);
        sdk = std::make_shared<plat::ScriptedSdk>();
        test::TestWorldOptions options;
        options.width = 360;
        options.height = 640;
        options.frameTime = Frame;
        options.screenEvery = test::FlowScreenEvery;
        world = std::make_unique<test::TestWorld>(options);
        game::AndroidUtils::SetSdk(sdk);
        game::RegisterGameComponents();
    }
    void TearDown() override {
        game::AndroidUtils::SetSdk(nullptr);
        world.reset();
        game::Utils::SetClockForTests(std::nullopt);
    }

    // Opens the first scene at `level`, the way the app's --level does, with the bot on.
    game::AutoPlayer* BootWithBot(int32_t level) {
        EXPECT_TRUE(world->Scene().LoadSceneNow("Boot"));
        game::GamePrepare::PrepareRun();
        game::PlayerMan::Instance()->ForceSetLevel(level);
        eng::SceneObject* holder = world->Scene().CreateObject(game::AutoPlayer::ObjectName);
        world->Scene().DontDestroyOnLoad(holder);
        return holder->AddComponent<game::AutoPlayer>();
    }

    std::shared_ptr<plat::ScriptedSdk> sdk;
    std::unique_ptr<test::TestWorld> world;
};

// Level 6 opens on the spray stage. The bot's first pass alone, lifted once, foams every glass
// pixel: a sweep whose bubbles or lines lie too far apart for the stamps' fully foamed middles
// leaves specks where the soft edges of neighbours meet short of full foam, and the meter stays
// at 254/255.
TEST_F(AutoPlayerTest, TheFirstSprayPassFoamsThePaneWithoutASpeck) {
    ASSERT_TRUE(BootWithBot(6));
    ASSERT_TRUE(world->StepUntil(
        [] {
            const game::PaintCleaner* stage = game::PaintCleaner::Instance.Get();
            return stage && stage->hasTouch;
        },
        5.0f));
    const eng::Ref<game::PaintCleaner> stage(game::PaintCleaner::Instance.Get());
    // Perfect before the pass is over, or the pass is over (the bot lifts the finger).
    ASSERT_TRUE(world->StepUntil([&] { return !stage || stage->stopCheck || !stage->hasTouch; }, 60.0f))
        << "the first pass never ended";
    ASSERT_TRUE(stage);
    game::Progress* meter = game::TavrinGameView::instance->cleanerProgress.Get();
    ASSERT_TRUE(meter);
    // The last bubbles reach the mask within a frame or two.
    world->StepSeconds(0.1f);
    meter->StopWork();
    EXPECT_EQ(meter->TakeReading(), 1.0f) << "specks left between the first pass's bubbles";
}

TEST_F(AutoPlayerTest, PlaysLevelsOfEachStartStageToTheWinAndIntoTheNextLevel) {
    struct Case {
        int32_t level;
        int32_t startStep;
    } cases[] = {{1, 1},
                 {6, 2},
                 {2, 3},
                 // A hammer knocking dirt off where it lands while the bot scrapes around it.
                 {18, 1}};
    for (const Case& c : cases) {
        const int32_t level = c.level;
        SCOPED_TRACE("level " + std::to_string(level));
        TearDown();
        SetUp();
        test::LogCapture log;
        game::AutoPlayer* bot = BootWithBot(level);
        ASSERT_TRUE(bot);
        ASSERT_TRUE(world->StepUntil(
            [] {
                game::TavrinGameView* view = game::TavrinGameView::instance.Get();
                return view && view->gameStep == game::GameStep::Start;
            },
            1.0f));
        // A Ref, not a pointer: the next level's view may be made where this one was.
        const eng::Ref<game::TavrinGameView> first(game::TavrinGameView::instance.Get());
        ASSERT_EQ(first->levelId, level);
        ASSERT_TRUE(first->levelComp);
        const int32_t startStep = first->levelComp->startStep;
        ASSERT_EQ(startStep, c.startStep);

        // By reference, not by address: the next level's view may well be made where this one was.
        const eng::Ref<game::TavrinGameView> firstView(first);
        int reachedStep = static_cast<int>(first->cleanStep);
        const bool next = world->StepUntil(
            [&] {
                if (const game::TavrinGameView* old = firstView.Get())
                    reachedStep = static_cast<int>(old->cleanStep);
                game::TavrinGameView* view = game::TavrinGameView::instance.Get();
                return view && !firstView && view->levelId == level + 1 &&
                       view->gameStep == game::GameStep::Start;
            },
            LevelSeconds);
        ASSERT_TRUE(next) << "start step " << startStep << ", stuck at step " << reachedStep;
        EXPECT_EQ(bot->LevelsWon(), 1);
        EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), level + 1);
        EXPECT_TRUE(log.Contains("AutoPlayer: level " + std::to_string(level) + " won"));
        // The spray stage's first pass leaves no speck between its bubbles, so it ends perfect
        // rather than at 254/255 through Next.
        if (startStep <= 2) {
            EXPECT_TRUE(log.Contains("stage done level:" + std::to_string(level) + " step:Step2 perfect"));
        }
        // The bot outlives the scene's reload.
        EXPECT_EQ(world->Scene().FindObjectOfType<game::AutoPlayer>(), bot);
    }
}

// A monkey's random tap on "leave" in the home screen's question would end a long run early: while
// it runs the game starts again instead, as a player reopening it would.
TEST_F(AutoPlayerTest, AMonkeyRunOutlivesALeaveFromTheHomeScreen) {
    ASSERT_TRUE(world->Scene().LoadSceneNow("Boot"));
    eng::SceneObject* holder = world->Scene().CreateObject(game::Monkey::ObjectName);
    world->Scene().DontDestroyOnLoad(holder);
    holder->AddComponent<game::Monkey>()->Configure(3600, 1);
    // Configured but held still: its own touches would land anywhere.
    holder->SetActive(false);
    ASSERT_TRUE(world->Scene().LoadSceneNow("Tavrin_MenuScene"));
    world->Step();
    auto* prompt = world->Scene().FindObjectOfType<game::LeaveGamePrompt>();
    ASSERT_TRUE(prompt);
    prompt->Ask();
    world->Step();
    auto* question = world->Scene().FindObjectOfType<game::TavrinConfirmComponent>();
    ASSERT_TRUE(question);
    question->ConfirmClicked();
    world->Step(2);
    EXPECT_FALSE(world->Engine().QuitRequested());
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
}

// With the payout switch on, the bot wins through the payout face: it claims, takes the full
// progress's skin by its video (or closes the offer when no video comes), opens the chest room's
// chests while its keys last, leaves the room, and plays on into the next level. On the desktop
// SDK the video's close button shows from its start: the bot waits for the reward before it
// closes the video.
TEST_F(AutoPlayerTest, WinsThroughThePayoutFaceTheSkinRewardAndTheChestRoom) {
    enum class Video { Scripted, None, Desktop };
    for (const Video video : {Video::Scripted, Video::None, Video::Desktop}) {
        const bool watched = video != Video::None;
        SCOPED_TRACE(video == Video::Scripted ? "a scripted video"
                     : video == Video::None   ? "no video"
                                              : "the desktop's video");
        TearDown();
        SetUp();
        if (video == Video::Desktop) {
            std::ofstream(world->DataDir() + "/" + plat::SdkSettings::FileName)
                << R"({"interstitialReady": false, "adSeconds": 1})";
            game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(world->Engine()));
        }
        test::LogCapture log;
        game::AutoPlayer* bot = BootWithBot(5);
        ASSERT_TRUE(bot);
        // As the app sets the bot up for the desktop's stand-in ads.
        bot->closeButtons = {plat::AdLayouts::CloseButtonName};
        bot->videoLabel = plat::AdLayouts::CountdownName;
        bot->videoEndedText = plat::AdLayouts::RewardEarnedText;
        game::PlayerMan* player = game::PlayerMan::Instance();
        // As the remote value "b" of "payout_group" leaves it.
        player->SetGroup(game::ABTestType::Payout, game::GameMan::PayoutGroup);
        player->SetSkinPercent(0.9f);
        sdk->SetIntResult("isRewardVideoReady", video == Video::Scripted ? 1 : 0);
        size_t videosPlayed = 0;
        const bool next = world->StepUntil(
            [&] {
                // The scripted SDK plays each video asked for to its reward.
                if (sdk->CallsTo("showRewardVideoAd").size() > videosPlayed) {
                    ++videosPlayed;
                    sdk->Fire("onShowVideoAdBegin");
                    sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
                    sdk->Fire("onShowVideoAdEnd");
                }
                game::TavrinGameView* view = game::TavrinGameView::instance.Get();
                return view && view->levelId == 6 && view->gameStep == game::GameStep::Start;
            },
            LevelSeconds);
        ASSERT_TRUE(next) << "never reached level 6";
        EXPECT_EQ(bot->LevelsWon(), 1);
        EXPECT_TRUE(log.Contains("AutoPlayer: presses ResultView/Claim"));
        EXPECT_TRUE(log.Contains("AutoPlayer: presses SkinUnlock/WatchAds"));
        EXPECT_EQ(log.Contains("AutoPlayer: presses GetItemView/Ok"), watched) << "the skin's +1";
        EXPECT_EQ(log.Contains("AutoPlayer: presses SkinUnlock/Close"), !watched);
        int owned = 0;
        for (int32_t id = 1; id <= 18; ++id) owned += player->HasSkin(id, game::ItemType::SKIN) ? 1 : 0;
        // Skin 1 comes with the game; the first three chests never hold the top reward.
        EXPECT_EQ(owned, watched ? 2 : 1);
        EXPECT_EQ(log.Count("AutoPlayer: presses ChestRoom/Chest"), 3) << "a chest a key";
        EXPECT_TRUE(log.Contains("AutoPlayer: presses ChestRoom/Close"));
        EXPECT_GE(player->GetDiamonds(), 100 + 3 * 10) << "level 5's X2 payout and three chests";
    }
}

}  // namespace
