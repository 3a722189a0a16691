// The app's start from its first scene, the cross-app record it keeps, and going to the
// background and back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <functional>
#include <span>

#include "engine/core/Services.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/FPS.h"
#include "game/boot/GamePrepare.h"
#include "game/boot/LoadingScene.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/core/hooks/GameHooks.h"
#include "game/core/quality/GraphicsQuality.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "platform/sdk/ReminderStore.h"
#include "platform/sdk/RemoteValues.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test {
namespace {

using AppStartTest = GameFlowTest;

// Index of the first line at or after `from` that contains the text, or -1.
int FindFrom(const std::vector<std::string>& lines, int from, const std::string& text) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
    }
    return -1;
}

// Each step's line is in the log, after the one before it.
void ExpectInOrder(const LogCapture& log, std::span<const char* const> steps) {
    int at = 0;
    for (const char* step : steps) {
        const int found = FindFrom(log.Lines(), at, step);
        EXPECT_GE(found, 0) << "missing or out of order: " << step;
        if (found >= 0) at = found + 1;
    }
}

TEST_F(AppStartTest, TheFirstSceneRunsEveryStartStepInOrderAndOpensTheGame) {
    LogCapture log;
    ASSERT_TRUE(Boot());
    const char* const steps[] = {
        "GamePrepare: setting up the run",    // once per process
        "GamePrepare: NativeCallBack ready",  // the SDK's receiver
        "AppPlayerMan: no record yet",        // the cross-app record
        "AppsMan Init",                       // ad pacing, promotion, login, server request
        "RequestServerCfg",                   //
        "GamePrepare: reminders cancelled",   //
        "memory:",                            // the loading screen starts
        "LoadingScene: graphics preset",      //
        "AppsMan SelectApp Tavrin",           //
        "trackEvent:Common_EnterGame",        //
        "LogicMan StartGame",                 // player record, then tables
        "LoadingScene: opening Tavrin_GameScene",
        "level path:Tavrin/Prefabs/Levels/Level 1",
    };
    ExpectInOrder(log, steps);
    EXPECT_EQ(sdk->CallsTo("trackLogin").size(), 1u);
    EXPECT_EQ(CallsWith("trackEvent", "Common_EnterGame"), 1u);
    EXPECT_EQ(sdk->CallsTo("unscheduleNotification").size(), 1u);
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
}

// Every scene a tester may open first (--scene) gets the run set up as the first scene sets it
// up, in its order and once: the app selected (its entry counted in the cross-app record and
// reported before the new player's "Memory"), the graphics preset, the game logic, the video
// listener and the remote groups of the desktop SDK's remote_config.json. The first scene itself
// is the reference row, also set up at once the way a run that presets the record starts it.
TEST_F(AppStartTest, EveryEntrySceneSetsTheRunUpInTheFirstScenesOrder) {
    struct Case {
        const char* scene;
        bool setUpAtOnce;
    } cases[] = {{"Boot", false},
                 {"Boot", true},
                 {"Tavrin_MenuScene", false},
                 {"SelectScene", false},
                 {"Tavrin_GameScene", false},
                 {"LoadingResourcesScene", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.setUpAtOnce ? ", set up at once" : ""));
        NewWorld();
        std::ofstream(world->DataDir() + "/" + plat::RemoteValues::FileName)
            << R"({"box_group": "b", "speed_group": "c"})";
        game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(world->Engine()));
        LogCapture log;
        ASSERT_TRUE(game::GamePrepare::OpenFirstScene(c.scene, c.setUpAtOnce));
        world->StepSeconds(0.5f);

        const char* const steps[] = {
            "GamePrepare: setting up the run",
            "AppsMan Init",
            "GamePrepare: reminders cancelled",
            "memory:",
            "LoadingScene: graphics preset",
            "AppsMan SelectApp Tavrin",
            "trackEvent:Common_EnterGame",
            "LogicMan StartGame",
            "trackEvent:Memory",
        };
        ExpectInOrder(log, steps);
        EXPECT_EQ(log.Count("trackEvent:Common_EnterGame"), 1);
        EXPECT_EQ(log.Count("AppsMan SelectApp"), 1);
        EXPECT_EQ(game::AppsMan::Instance()->GetWatchAdsDiamonds(), 500) << "the video's diamonds";
        EXPECT_EQ(game::AdsManager::Instance()->Listener(),
                  static_cast<game::IAdListener*>(game::StoreMan::Instance()));
        EXPECT_EQ(game::GameMan::Instance()->GetGroup(game::ABTestType::Box), "b");
        EXPECT_EQ(game::GameMan::Instance()->GetGroup(game::ABTestType::Speed), "c");
        EXPECT_EQ(eng::Prefs::GetString("app_player_key"),
                  R"({"playCount":{"Tavrin":1},"latestPlayApp":22})");
    }
}

// The loading screen's choice for a phone with little memory belongs to its run: the next engine
// run in the process starts again from the best preset and masks of any size.
TEST_F(AppStartTest, TheGraphicsPresetAndTheMaskLimitBelongToTheRun) {
    game::LoadingScene::SelectGraphicsPreset(1024);
    EXPECT_EQ(game::GraphicsQuality::Instance()->Preset().level, 0);
    EXPECT_EQ(eng::Services::Get<eng::RenderTargetRegistry>()->MaxSize(), 256);
    const auto mask =
        eng::Services::Get<eng::RenderTargetRegistry>()->GetOrCreate("GlassMask", 512, 512, false);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->Width(), 256);
    NewWorld();
    EXPECT_EQ(game::GraphicsQuality::Instance()->Preset().level, 5);
    EXPECT_EQ(eng::Services::Get<eng::RenderTargetRegistry>()->MaxSize(), 0);
    EXPECT_EQ(eng::Services::Get<eng::RenderTargetRegistry>()->Get("GlassMask"), nullptr);
}

// The calls up the floors are bound when the run is set up, every one of them, and belong to the
// run: what one run changed (the monkey's leave) is not there in the next.
TEST_F(AppStartTest, TheRunsHooksAreBoundAtItsSetUpAndGoWithIt) {
    EXPECT_EQ(eng::Services::Get<game::GameHooks>(), nullptr) << "nothing before the set-up";
    ASSERT_TRUE(Boot());
    game::GameHooks* hooks = eng::Services::Get<game::GameHooks>();
    ASSERT_NE(hooks, nullptr);
    EXPECT_TRUE(hooks->trackEvent && hooks->playEffectByKey && hooks->vibrateShort);
    EXPECT_TRUE(hooks->rewardPopup && hooks->noVideoNotice && hooks->rewardVideo);
    EXPECT_TRUE(hooks->openStore && hooks->loseLevel);
    EXPECT_FALSE(hooks->leaveGame) << "a confirmed leave quits";
    hooks->leaveGame = [] {};

    NewWorld();
    EXPECT_EQ(eng::Services::Get<game::GameHooks>(), nullptr);
    EXPECT_FALSE(game::GameHooks::Current().trackEvent) << "a run without hooks reads none bound";
    ASSERT_TRUE(Boot());
    ASSERT_NE(eng::Services::Get<game::GameHooks>(), nullptr);
    EXPECT_FALSE(eng::Services::Get<game::GameHooks>()->leaveGame);
}

// What a run hands over or changes as it plays stays with it: the next engine run in the process
// is handed no SDK, starts from the app's own values and tuning, and shows no chest room.
TEST_F(AppStartTest, TheSdkTheAppValuesTheTuningAndTheChestRoomBelongToTheRun) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(game::AndroidUtils::Sdk(), sdk.get());
    game::TavrinBoxComponent::CreateAndPop(nullptr);
    ASSERT_NE(game::TavrinBoxComponent::instance(), nullptr);
    game::AppsMan::Instance()->SelectApp(game::AppName::None);
    EXPECT_EQ(game::AppConstant::GamePrefix(), "");
    EXPECT_EQ(game::AppConstant::CurrentGameName(), "None");
    game::AppConstant::Change()->debugTools = true;
    game::Tavrin::Constant::ChangeTuning()->showDirtHint = false;

    // The run ends without handing anything back.
    world.reset();
    EXPECT_EQ(sdk.use_count(), 1) << "the run let its SDK go";
    EXPECT_EQ(game::AndroidUtils::Sdk(), nullptr);
    EXPECT_EQ(game::TavrinBoxComponent::instance(), nullptr);

    world = std::make_unique<TestWorld>(TestWorldOptions{.width = 360, .height = 640});
    EXPECT_EQ(game::AndroidUtils::Sdk(), nullptr);
    const game::AppRunValues fresh;
    EXPECT_EQ(game::AppConstant::GamePrefix(), fresh.gamePrefix);
    EXPECT_EQ(game::AppConstant::ScenePrefix(), fresh.scenePrefix);
    EXPECT_EQ(game::AppConstant::CurrentGameName(), fresh.currentGameName);
    EXPECT_FALSE(game::AppConstant::DebugTools());
    EXPECT_NE(game::AppConstant::UnionAdsUrl(), "http://127.0.0.1:9/union_ads.json")
        << "the first run's server stays with it";
    EXPECT_TRUE(game::Tavrin::Constant::CurrentTuning().showDirtHint);
    EXPECT_EQ(game::TavrinBoxComponent::instance(), nullptr);
}

TEST_F(AppStartTest, EachRunCountsItsEntryInTheCrossAppRecord) {
    TempDir device;
    NewWorld(device.Path());
    ASSERT_TRUE(Boot());
    EXPECT_EQ(eng::Prefs::GetString("app_player_key"), R"({"playCount":{"Tavrin":1},"latestPlayApp":22})");
    NewWorld(device.Path());
    ASSERT_TRUE(Boot());
    EXPECT_EQ(eng::Prefs::GetString("app_player_key"), R"({"playCount":{"Tavrin":2},"latestPlayApp":22})");
}

TEST_F(AppStartTest, LeavingSchedulesTheRemindersOnceAndReturningCancelsThem) {
    ASSERT_TRUE(Boot());
    int hides = 0;
    int shows = 0;
    auto* bus = game::TTEventDispatcher::Instance();
    bus->AddEventListener("GameHide",
                          game::TTListenerSelector::FromCallable([&](const game::TTEvent&) { ++hides; }));
    bus->AddEventListener("GameShow",
                          game::TTListenerSelector::FromCallable([&](const game::TTEvent&) { ++shows; }));
    LogCapture log;
    world->Scene().BroadcastPause(true);
    world->Scene().BroadcastPause(true);
    EXPECT_EQ(log.Count("OnApplicationPause:True"), 2);
    EXPECT_EQ(hides, 1);
    const auto scheduled = sdk->CallsTo("scheduleNotification");
    ASSERT_EQ(scheduled.size(), 14u) << "the second pause schedules nothing more";
    EXPECT_EQ(scheduled[0].args[0].Int(), 25920);
    EXPECT_EQ(scheduled[13].args[0].Int(), 30 * 86400);
    for (size_t i = 0; i < scheduled.size(); ++i) {
        EXPECT_EQ(scheduled[i].args[3].Int(), static_cast<int>(i + 1));
        EXPECT_EQ(scheduled[i].args[2].Text(), "Glass Cleaner");
    }
    EXPECT_EQ(scheduled[0].args[1].Text(), scheduled[6].args[1].Text()) << "six tips in turn";
    EXPECT_NE(scheduled[0].args[1].Text(), scheduled[1].args[1].Text());
    // The entry of this run is reported on leaving, once.
    EXPECT_EQ(CallsWith("trackEvent", "Common_PlayCount"), 1u);

    world->Scene().BroadcastPause(false);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(sdk->CallsTo("unscheduleNotification").size(), 2u) << "at start and on return";
    world->Scene().BroadcastFocus(false);
    EXPECT_TRUE(log.Contains("OnApplicationFocus:False"));
    world->Scene().BroadcastPause(true);
    EXPECT_EQ(CallsWith("trackEvent", "Common_PlayCount"), 1u) << "no new entry, no new report";
    EXPECT_EQ(hides, 2);
}

// A closed window or a SIGTERM ends the app without a trip to the background, as a phone would
// make first: the quit runs the hide steps then, once, unless the app is hidden already.
TEST_F(AppStartTest, QuittingFromTheForegroundRunsTheHideStepsOnce) {
    struct Case {
        const char* name;
        std::function<void(eng::Engine&)> quit;
        bool hiddenBefore;
    } cases[] = {
        {"window closed",
         [](eng::Engine&) {
             SDL_Event close{};
             close.type = SDL_QUIT;
             SDL_PushEvent(&close);
         },
         false},
        {"SIGTERM", [](eng::Engine&) { eng::Engine::RequestQuitFromSignal(); }, false},
        {"quit while in the background", [](eng::Engine& engine) { engine.RequestQuit(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        ASSERT_TRUE(Boot());
        if (c.hiddenBefore) world->Engine().NotifyPause(true);
        c.quit(world->Engine());
        world->Step();
        ASSERT_TRUE(world->Engine().QuitRequested());
        LogCapture log;
        world.reset();  // the app's end: the engine tells the scene it quits, then shuts down
        EXPECT_TRUE(log.Contains("OnApplicationQuit"));
        EXPECT_EQ(sdk->CallsTo("scheduleNotification").size(), 14u) << "the reminders, once";
        EXPECT_EQ(CallsWith("trackEvent", "Common_PlayCount"), 1u) << "the run's entry, reported once";
    }
}

// The testers' frame-rate meter holds the engine to 60 frames a second and reads in the bottom
// left corner of the screen, clear of the level's title and buttons at the top.
TEST_F(AppStartTest, TheFrameRateMeterHoldsSixtyFramesASecondAndReadsInTheBottomLeftCorner) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(world->Engine().TargetFrameRate(), 0);
    world->Scene().CreateObject("Meter")->AddComponent<game::FPS>();
    EXPECT_EQ(world->Engine().TargetFrameRate(), 60);
    world->Step(2);
    eng::SceneObject* box = world->Scene().Find("Canvas/FPS");
    ASSERT_TRUE(box);
    const eng::Rect r = box->GetComponent<eng::RectTransform>()->ScreenRect();
    const float scale = eng::Canvas::ScaleFactor();
    EXPECT_NEAR(r.x, 10 * scale, 0.5f);
    EXPECT_NEAR(r.y, 10 * scale, 0.5f) << "10 units above the bottom edge";
    EXPECT_NEAR(r.width, 100 * scale, 0.5f);
    EXPECT_NEAR(r.height, 30 * scale, 0.5f);
    EXPECT_EQ(box->GetComponent<eng::Label>()->text.rfind("FPS:", 0), 0u);
}

// On the desktop SDK the reminders are a real file; a short trip away leaves nothing pending.
TEST_F(AppStartTest, ABriefTripToTheBackgroundLeavesNoPendingReminder) {
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(world->Engine()));
    ASSERT_TRUE(Boot());
    const std::string file = world->DataDir() + "/" + plat::ReminderStore::FileName;
    world->Engine().NotifyPause(true);
    EXPECT_EQ(plat::ReminderStore(file).Reminders().size(), 14u);
    world->StepSeconds(1);
    world->Engine().NotifyPause(false);
    EXPECT_TRUE(plat::ReminderStore(file).Reminders().empty());
}

}  // namespace
}  // namespace test
