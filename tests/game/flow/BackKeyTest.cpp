// Android's back key (Escape on the desktop) as a player meets it: it presses the top dialog's
// close button, waits while a payout, a draw or a video is under way, and on the home screen asks
// before the game is left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/ItemType.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/settings/SettingComponent.h"
#include "game/rules/GameMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/home/TavrinMainHome.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

class BackKeyTest : public GameFlowTest {
  protected:
    void PressBack(int frames = 2) {
        eng::Services::Require<eng::Input>("input")->BackKey();
        world->Step(frames);
    }
    static size_t OpenDialogs() { return game::DialogManager::Instance()->dialogStack.size(); }
    static int ButtonSounds() { return game::AudioPlayer::Instance()->EffectStarts("button"); }
    template <class T>
    T* Find() const {
        return world->Scene().FindObjectOfType<T>();
    }
};

// One press each: the dialog's own close button is pressed (its sound, its close action) and
// the level under it goes on, not left for the menu by the same press.
TEST_F(BackKeyTest, OnePressClosesTheTopDialogThroughItsCloseButton) {
    struct Case {
        const char* name;
        std::function<void(game::TavrinGameView&, bool& closed)> open;
        // Seconds from the press until the dialog has gone (a payout flies first).
        float closesWithin;
        std::function<void(game::TavrinGameView&)> after;
        // The opener's close action sets `closed`.
        bool reportsClose = false;
    } cases[] = {
        {"settings", [](game::TavrinGameView& view, bool&) { view.OnSettingClicked(); }, 0.1f, nullptr},
        {"skin store", [](game::TavrinGameView& view, bool&) { view.OnSkinClicked(); }, 0.1f, nullptr},
        {"item reward",
         [](game::TavrinGameView&, bool& closed) {
             game::GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+500",
                                                  [&closed](bool watched) { closed = !watched; });
         },
         0.1f, nullptr, true},
        {"win dialog",
         [this](game::TavrinGameView& view, bool&) {
             view.SwitchWin();
             ASSERT_TRUE(
                 world->StepUntil([this] { return Find<game::WipeResultComponent>() != nullptr; }, 2.0f));
         },
         0.1f,
         // Closed without a choice: the Next button leads on, the level is not left.
         [](game::TavrinGameView& view) { EXPECT_TRUE(view.nextButton->ActiveInHierarchy()); }},
        {"result view, fail face",
         [this](game::TavrinGameView& view, bool&) {
             view.SwitchLose();
             ASSERT_TRUE(
                 world->StepUntil([this] { return Find<game::TavrinResultComponent>() != nullptr; }, 2.5f));
         },
         0.1f, nullptr},
        {"chest room",
         [](game::TavrinGameView&, bool& closed) {
             game::TavrinBoxComponent::CreateAndPop([&closed] { closed = true; });
         },
         // The closing payout's flight, then a second.
         4.0f, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        bool closed = false;
        c.open(*view, closed);
        world->StepSeconds(0.3f);
        ASSERT_EQ(OpenDialogs(), 1u);
        const eng::Ref<eng::SceneObject> dialog = game::DialogManager::Instance()->dialogStack.back();
        const std::string dialogName = dialog->Name();
        const int sounds = ButtonSounds();
        LogCapture log;
        PressBack();
        EXPECT_EQ(ButtonSounds(), sounds + 1) << "its close button was pressed";
        EXPECT_TRUE(log.Contains("BackKeyPress: the back key presses " + dialogName));
        ASSERT_TRUE(world->StepUntil([&] { return OpenDialogs() == 0; }, c.closesWithin));
        EXPECT_FALSE(dialog) << "the dialog is gone";
        world->Step(2);
        EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene") << "the press was the dialog's alone";
        EXPECT_EQ(game::TavrinGameView::instance.Get(), view);
        if (c.after) c.after(*view);
        if (c.reportsClose) {
            EXPECT_TRUE(closed) << "its close action ran";
        }
    }
}

// Only the top dialog hears the key, one dialog a press; a dialog without a close button (the
// payout face of the result view) keeps the key, so the screen under it is not left either.
TEST_F(BackKeyTest, APressIsTheTopDialogsAndADialogWithoutACloseButtonKeepsIt) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    view->OnSkinClicked();
    view->OnSettingClicked();
    world->StepSeconds(0.3f);
    ASSERT_EQ(OpenDialogs(), 2u);
    PressBack();
    EXPECT_FALSE(Find<game::SettingComponent>());
    EXPECT_TRUE(Find<game::TavrinStoreComponent>());
    PressBack();
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");

    game::TavrinResultComponent::CreateAndPop(true, 3, 30, 2, 0.2f, true, false, nullptr, nullptr);
    world->StepSeconds(0.3f);
    const int sounds = ButtonSounds();
    PressBack(4);
    EXPECT_EQ(OpenDialogs(), 1u);
    EXPECT_EQ(ButtonSounds(), sounds);
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
}

// The key never cuts a payout, a draw or a video short: presses then do nothing at all, and the
// next press once it is over closes the dialog as usual.
TEST_F(BackKeyTest, PressesWaitOutAPayoutFlightAFlashingDrawAndAVideo) {
    {
        SCOPED_TRACE("the chest room's payout flight");
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        bool closed = false;
        game::TavrinBoxComponent::CreateAndPop([&closed] { closed = true; });
        world->StepSeconds(0.3f);
        PressBack();
        auto* room = Find<game::TavrinBoxComponent>();
        ASSERT_TRUE(room && room->isClaiming);
        const int sounds = ButtonSounds();
        PressBack();
        EXPECT_EQ(ButtonSounds(), sounds) << "the close button is not pressed again mid-flight";
        ASSERT_TRUE(world->StepUntil([&] { return closed; }, 4.0f));
    }
    {
        SCOPED_TRACE("the skin store's flashing draw");
        NewWorld();
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        game::PlayerMan::Instance()->AddDiamonds(1500, "pass", "", 0, false);
        view->OnSkinClicked();
        world->StepSeconds(0.3f);
        auto* store = Find<game::TavrinStoreComponent>();
        ASSERT_TRUE(store);
        TapElement(store->btnRandomUnlock->GetSceneObject());
        world->StepSeconds(1.0f);
        PressBack();
        EXPECT_TRUE(Find<game::TavrinStoreComponent>()) << "the draw goes on";
        // The draw ends after 3 s; its "+1" follows 0.2 s later and is the top dialog then.
        ASSERT_TRUE(world->StepUntil([this] { return Find<game::GetItemComponent>() != nullptr; }, 3.0f));
        world->StepSeconds(0.3f);
        PressBack();
        EXPECT_FALSE(Find<game::GetItemComponent>());
        EXPECT_TRUE(Find<game::TavrinStoreComponent>());
        PressBack();
        EXPECT_EQ(OpenDialogs(), 0u);
    }
    {
        SCOPED_TRACE("a rewarded video");
        NewWorld();
        sdk->SetIntResult("isRewardVideoReady", 1);
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        game::TavrinBoxComponent::CreateAndPop(nullptr);
        world->StepSeconds(0.3f);
        auto* room = Find<game::TavrinBoxComponent>();
        ASSERT_TRUE(room);
        room->WatchAdsClicked();
        sdk->Fire("onShowVideoAdBegin");
        PressBack();
        sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
        sdk->Fire("onShowVideoAdEnd");
        world->StepSeconds(0.2f);
        PressBack();
        EXPECT_FALSE(room->isClaiming) << "no press reached the room while its video was judged";
        world->StepSeconds(0.4f);
        EXPECT_EQ(game::GameMan::Instance()->currentKeyCount, game::TavrinBoxComponent::KEY_COUNT);
        PressBack();
        EXPECT_TRUE(room->isClaiming) << "the video is over: the press closes the room";
    }
    {
        SCOPED_TRACE("the level's skip video");
        NewWorld();
        sdk->SetIntResult("isRewardVideoReady", 1);
        game::TavrinGameView* view = Boot();
        ASSERT_TRUE(view);
        view->OnSkipClicked();
        PressBack();
        EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene") << "the level is not left mid-video";
    }
}

TEST_F(BackKeyTest, OnTheHomeScreenItAsksBeforeLeavingAndYesQuits) {
    ASSERT_TRUE(Boot());
    world->Scene().LoadScene("Tavrin_MenuScene");
    ASSERT_TRUE(world->StepUntil([this] { return Find<game::TavrinMainHome>() != nullptr; }, 1.0f));
    world->StepSeconds(0.3f);

    // A dialog over the home screen is closed first; the question waits for the bare screen.
    Find<game::TavrinMainHome>()->SkinClicked();
    world->StepSeconds(0.3f);
    ASSERT_EQ(OpenDialogs(), 1u);
    PressBack();
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_FALSE(Find<game::TavrinConfirmComponent>());

    LogCapture log;
    PressBack();
    ASSERT_TRUE(Find<game::TavrinConfirmComponent>());
    EXPECT_TRUE(log.Contains("LeaveGamePrompt: asking whether to leave the game"));
    world->StepSeconds(0.3f);
    Snapshot("home-leave-prompt");
    // Back again is the prompt's cancel: the game goes on.
    PressBack();
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_FALSE(world->Engine().QuitRequested());

    PressBack();
    world->StepSeconds(0.3f);
    TapElement(*world->Scene().Find("Canvas/ConfirmView/Panel/Confirm"));
    EXPECT_TRUE(log.Contains("LeaveGamePrompt: the player leaves the game"));
    EXPECT_TRUE(world->Engine().QuitRequested());
}

}  // namespace
}  // namespace test
