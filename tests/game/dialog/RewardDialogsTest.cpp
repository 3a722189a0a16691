/*
 * Drives the reward dialogs, the native ad holder and the cross-promotion icon through taps and
 * scripted SDK reports, then checks what they report, pay and ask of the SDK. A dialog is held by
 * a reference to its scene object, so a test can tell that it has closed without touching a dead
 * component. Videos follow one path: a tap asks the SDK for one, WatchVideo fires the reports, and
 * the stepped time lets the reward be judged. SDK calls pile up over a test, so some tests clear
 * them before counting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/PngWriter.h"
#include "engine/scene/FrameHook.h"
#include "engine/text/Loc.h"
#include "engine/ui/Label.h"
#include "game/boot/InstallGameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/dialog/RewardDialogs.h"
#include "game/dialog/promo/ImportComponent.h"
#include "game/dialog/reward/GetItem3DComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/reward/LackDiamondsComponent.h"
#include "game/dialog/reward/NativeAdsComponent.h"
#include "game/rules/store/StoreMan.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/callback/NativeCallBack.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/game/dialog/DialogFixture.h"
#include "tests/support/ScreenGrab.h"

using game::GetItemComponent;
using game::LackDiamondsComponent;

namespace test {
namespace {

// The reward dialogs over the dialog stack, with the scripted SDK answering for ads and the
// rules running the videos as at start-up.
class RewardDialogsTest : public DialogTest {
  protected:
    // The SDK is set before the game's services start, so what they ask of it during set-up
    // already goes to the double.
    void SetUp() override {
        DialogTest::SetUp();
        game::AndroidUtils::SetSdk(sdk);
        game::RegisterDialogStackComponents();
        game::InstallGameHooks();
        game::PlayerMan::Instance()->InitData();
        // WatchVideo fires its reports from the SDK's side, so the world needs the object with
        // this name and component to take them in.
        world->Scene().CreateObject(game::NativeCallBack::ObjectName)->AddComponent<game::NativeCallBack>();
        game::AdsManager::Instance()->Init(30);
        game::AppsMan::Instance()->SelectApp(game::AppName::Tavrin);
        game::StoreMan::Instance()->Init();
        // A ready video is the default for these tests; without it a request would not lead to a
        // showing.
        sdk->SetIntResult("isRewardVideoReady", 1);
    }
    void TearDown() override {
        // The world goes first, so components that call the SDK while being torn down still find
        // it.
        DialogTest::TearDown();
        game::AndroidUtils::SetSdk(nullptr);
    }
    void WatchVideo(bool skipped = false) {
        sdk->Fire("onShowVideoAdBegin");
        sdk->Fire("onVideoAdFinished", skipped ? R"({"isSkipped":true})" : R"({"isSkipped":false})");
        sdk->Fire("onShowVideoAdEnd");
        // Time has to pass after the end report, since a video is judged half a second after it
        // closes; 0.7 s leaves a margin.
        world->StepSeconds(0.7f);
    }
    // GoogleTest's ASSERT macros need a function returning void, so a missing element is recorded
    // with EXPECT and the corner point is returned, which avoids reading through a null pointer.
    static glm::vec2 At(const eng::SceneObject& root, const std::string& path) {
        const eng::SceneObject* element = root.FindChild(path);
        EXPECT_NE(element, nullptr) << path;
        return element ? Centre(*element) : glm::vec2(0);
    }

    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    std::vector<bool> ends;
};

TEST_F(RewardDialogsTest, TheItemDialogShowsItsRewardAndReportsFalseOnOk) {
    GetItemComponent* dialog = GetItemComponent::CreateAndPop(
        "Tavrin/UI/diamond_2", "+500", [this](bool watched) { ends.push_back(watched); });
    ASSERT_NE(dialog, nullptr);
    const eng::Ref<eng::SceneObject> view(&dialog->GetSceneObject());
    EXPECT_EQ(dialog->itemCount->text, "+500");
    EXPECT_EQ(dialog->itemImage->sprite->Name(), "diamond_2");
    EXPECT_EQ(sdk->CallsTo("showBannerAd").size(), 1u) << "the bottom banner shows with it";
    world->StepSeconds(0.4f);
    // The tap goes to a point on the screen and not to the button itself, so the button must
    // really lie at that spot and take the touch.
    world->Tap(At(*view, "Ok"));
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(view);
    EXPECT_FALSE(dialogs->HasDialog());
    ASSERT_EQ(sdk->CallsTo("removeBannerAd").size(), 1u);
    EXPECT_EQ(sdk->CallsTo("removeBannerAd")[0].args.at(0).Text(), "bottom");
}

// Both item dialogs head the reward with a proper title, in the player's language.
TEST_F(RewardDialogsTest, TheItemDialogsTitleReadsInThePlayersLanguage) {
    game::RegisterDialogStackComponents();
    for (const char* language : {"English", "ChineseSimplified"}) {
        ASSERT_TRUE(eng::Loc::SetLanguage(language));
        const std::string title = eng::Loc::Text("reward_title");
        // Guards the comparison below: if the term read as its own key, both titles could match it
        // without any translation being there.
        EXPECT_NE(title, "reward_title") << language;
        // The list creates both dialogs before the loop body runs, so they are on the stack
        // together; CloseAll clears them before the next language.
        for (GetItemComponent* dialog :
             {GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+500", nullptr),
              GetItemComponent::CreateAndPopWatchAds("Tavrin/UI/diamond_2", "+1", "x2", 1, "watch_get_skins",
                                                     nullptr, "get_items")}) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetSceneObject().FindChild("Ribbon/Title")->GetComponent<eng::Label>()->text,
                      title)
                << language << " " << dialog->GetSceneObject().Name();
        }
        dialogs->CloseAll();
        world->Step();
    }
    // The language is set by a static call and not on this world, so it is put back to English for
    // what runs afterwards.
    ASSERT_TRUE(eng::Loc::SetLanguage("English"));
}

TEST_F(RewardDialogsTest, TheVideoVariantClosesReportingTrueOnlyAfterAWatchedVideo) {
    GetItemComponent* dialog = GetItemComponent::CreateAndPopWatchAds(
        "Tavrin/UI/diamond_2", "+60", "Claim x2", 1.5f, "multi_claim",
        [this](bool watched) { ends.push_back(watched); }, "get_items");
    ASSERT_NE(dialog, nullptr);
    const eng::Ref<eng::SceneObject> view(&dialog->GetSceneObject());
    EXPECT_EQ(dialog->buttonText->text, "Claim x2");
    // The 1.5 passed on creation ends up as the scale of the picture's own transform.
    EXPECT_EQ(dialog->itemImage->GetSceneObject().GetTransform().LocalScale().x, 1.5f);
    world->StepSeconds(0.4f);

    world->Tap(At(*view, "WatchAds"));
    // After a skipped video the dialog must remain usable: the second tap asks for another
    // showing, which makes two SDK requests in total.
    WatchVideo(true);
    EXPECT_TRUE(view) << "a skipped video leaves the dialog open";
    EXPECT_TRUE(ends.empty());

    world->Tap(At(*view, "WatchAds"));
    WatchVideo();
    EXPECT_FALSE(view);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 2u);
}

TEST_F(RewardDialogsTest, PressingTheVideoButtonOnceWatchedJustCloses) {
    GetItemComponent* dialog = GetItemComponent::CreateAndPopWatchAds(
        "Tavrin/UI/diamond_2", "+60", "Claim x2", 1.0f, "multi_claim",
        [this](bool watched) { ends.push_back(watched); }, "get_items");
    ASSERT_NE(dialog, nullptr);
    // Setting the flag by hand gives the state after a watched video without playing one. The
    // handler must then skip the request, report true and close.
    dialog->watched = true;
    dialog->OnWatchAdsClicked();
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(dialogs->HasDialog());
}

TEST_F(RewardDialogsTest, NotEnoughDiamondsOffersTheVideoStaysOpenAndRunsItsEndBeforeLeaving) {
    bool endRan = false;
    bool openWhenEndRan = false;
    // The callback looks at the stack at the moment it runs, which is how the test learns whether
    // the end came before or after the dialog left.
    LackDiamondsComponent* dialog = LackDiamondsComponent::CreateAndPop([&] {
        endRan = true;
        openWhenEndRan = dialogs->HasDialog();
    });
    ASSERT_NE(dialog, nullptr);
    const eng::Ref<eng::SceneObject> view(&dialog->GetSceneObject());
    EXPECT_EQ(dialog->diamondText->text, "+500");
    world->StepSeconds(0.4f);
    {
        // The grab lives only in this block, so its hook is removed before the block ends. Setting
        // wanted arms it and the next step fills the image; the picture is for looking at, and
        // only its writing is checked.
        ScreenGrab grab;
        world->Scene().AddHook(&grab, 100000);
        grab.wanted = true;
        world->Step();
        world->Scene().RemoveHook(&grab);
        EXPECT_TRUE(eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_lack_diamonds.png"));
    }
    world->Tap(At(*view, "Ok"));
    // The request is sent under this dialog's own name, by which the rules later decide what the
    // video pays.
    ASSERT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
    EXPECT_EQ(game::StoreMan::Instance()->rewardVideoName, "lack_diamonds");
    EXPECT_TRUE(view) << "stays open";
    WatchVideo();
    // The rules pay the video's diamonds through their own pop-up.
    GetItemComponent* reward = dialogs->dialogStack.back()->GetComponent<GetItemComponent>();
    // The pay-out pop-up sits on top of the dialog that is still open, so it is found at the back
    // of the stack and has to be confirmed before the lower one can be closed.
    ASSERT_NE(reward, nullptr);
    world->StepSeconds(0.4f);
    world->Tap(At(reward->GetSceneObject(), "Ok"));
    EXPECT_EQ(game::PlayerMan::Instance()->GetDiamonds(), 500);

    world->Tap(At(*view, "Close"));
    EXPECT_TRUE(endRan);
    EXPECT_TRUE(openWhenEndRan) << "the end runs first";
    EXPECT_FALSE(view);
}

TEST_F(RewardDialogsTest, TheNativeAdIsRemovedUnderDialogsAndAskedForWhenTheLastOneCloses) {
    eng::SceneObject* screen = world->Scene().CreateObject("Screen", canvas);
    screen->AddComponent<eng::RectTransform>();
    auto* holder = screen->AddComponent<game::NativeAdsComponent>();
    // Adding the component already asks for the ad, without a step in between.
    ASSERT_EQ(sdk->CallsTo("isShowNativeAd").size(), 1u) << "asked for when made";
    GetItemComponent* first = GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+1", nullptr);
    GetItemComponent* second = GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+2", nullptr);
    ASSERT_TRUE(first && second);
    // The count follows open dialogs: two openings bring it to 2, the first Close to 1 and the
    // second to 0. The ad is asked for again only on reaching 0, so it does not come back between
    // two stacked dialogs.
    EXPECT_EQ(holder->popedCount, 2);
    sdk->ClearCalls();
    first->Close();
    EXPECT_EQ(holder->popedCount, 1);
    EXPECT_TRUE(sdk->CallsTo("isShowNativeAd").empty()) << "still under a dialog: not asked for";
    second->Close();
    EXPECT_EQ(holder->popedCount, 0);
    EXPECT_EQ(sdk->CallsTo("isShowNativeAd").size(), 1u);
    // Cleared so that the one call counted next can only come from the tear-down.
    sdk->ClearCalls();
    world->Scene().DestroyImmediate(screen);
    // Taking the ad away goes through the same SDK call as asking for it, so the call count alone
    // does not tell them apart; the manager's answer below confirms that it is off.
    EXPECT_EQ(sdk->CallsTo("isShowNativeAd").size(), 1u) << "removed when torn down";
    EXPECT_EQ(game::AdsManager::Instance()->IsShowNativeAd("ads"), false);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(RewardDialogsTest, The3DDialogShowsALitModelTurningAndEndsOnOk) {
    ScreenGrab grab;
    world->Scene().AddHook(&grab, 100000);
    bool ended = false;
    // Even with nullptr as the first argument the dialog has a model to show, as the check on
    // itemImage confirms.
    game::GetItem3DComponent* dialog =
        game::GetItem3DComponent::CreateAndPop(nullptr, 1, [&] { ended = true; });
    ASSERT_NE(dialog, nullptr);
    const eng::Ref<eng::SceneObject> view(&dialog->GetSceneObject());
    EXPECT_EQ(dialog->itemCount->text, "+1");
    ASSERT_TRUE(dialog->itemImage);
    // Kept apart from view, so the model's own end can be checked after the dialog has gone.
    const eng::Ref<eng::SceneObject> model = dialog->itemImage;
    world->StepSeconds(0.6f);
    // The rotation is copied, not referenced, so it can be compared with the one 0.3 s later.
    const glm::quat turned = model->GetTransform().LocalRotation();
    world->StepSeconds(0.3f);
    EXPECT_NE(model->GetTransform().LocalRotation(), turned) << "it turns";

    // Armed only now, so the image shows the dialog after 0.9 s of stepping; the hook comes off
    // right after the step that fills it.
    grab.wanted = true;
    world->Step();
    world->Scene().RemoveHook(&grab);
    const std::string path = ::testing::TempDir() + "tavrin_get_item_3d.png";
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, path)) << path;
    // The model's body is the material's blue, lit: brighter on its left (the key light's side).
    const glm::vec2 centre = Centre(*view->FindChild("Picture"));
    // The two samples lie 40 pixels to either side of the picture's centre and at the same height,
    // so a difference between them comes from shading across the body.
    const glm::u8vec4 left =
        grab.image.Pixel(static_cast<int>(centre.x - 40), static_cast<int>(centre.y - 40));
    const glm::u8vec4 right =
        grab.image.Pixel(static_cast<int>(centre.x + 40), static_cast<int>(centre.y - 40));
    // The sum is worked out as int, so adding 60 to a bright red value cannot wrap round at 255.
    EXPECT_GT(left.b, left.r + 60) << "blue body";
    EXPECT_NE(left, right) << "shaded, not flat";

    world->Tap(At(*view, "Ok"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(view);
    // The dialog's object is gone right after the tap, while the model is checked only after one
    // more step.
    world->Step();
    EXPECT_FALSE(model) << "the stage goes with the dialog";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(RewardDialogsTest, WithCrossPromotionOffTheIconHidesAndNeverChanges) {
    // Two promotions are supplied, so the icon hides because the switch is off and not because
    // there is nothing to show.
    game::AppsMan::Instance()->promCfgs = {{game::AppName::Kite, "", "icon_coin", "kite", 1},
                                           {game::AppName::Hive, "", "star", "hive", 1}};
    eng::SceneObject* holder = world->Scene().CreateObject("Cross", canvas);
    holder->AddComponent<eng::RectTransform>();
    auto* image = holder->AddComponent<eng::UiImage>();
    auto* cross = holder->AddComponent<game::ImportComponent>();
    EXPECT_FALSE(holder->ActiveSelf());
    // Four seconds exceed the three-second change interval, so a running change timer would have
    // picked a promotion by now.
    world->StepSeconds(4.0f);
    EXPECT_FALSE(cross->currentCfg.has_value());
    EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(RewardDialogsTest, WithCrossPromotionOnTheIconShowsTheLeastPlayedGameAndChangesEveryThreeSeconds) {
    game::AppsMan* apps = game::AppsMan::Instance();
    apps->crossOpened = true;
    apps->promCfgs = {{game::AppName::Kite, "", "icon_coin", "kite", 1},
                      {game::AppName::Hive, "", "star", "hive", 5},
                      {game::AppName::Ember, "", "icon_home", "ember", 9}};
    // Two plays rule Ember out despite its top priority of 9. Kite and Hive both stand at no
    // plays, so priority decides between them: 5 beats 1 and Hive is drawn.
    apps->playedCountMap[game::AppName::Ember] = 2;
    eng::SceneObject* holder = world->Scene().CreateObject("Cross", canvas);
    holder->AddComponent<eng::RectTransform>();
    auto* image = holder->AddComponent<eng::UiImage>();
    auto* cross = holder->AddComponent<game::ImportComponent>();
    // Awake ran before the icon could be set; hand it over and draw again, as a template would.
    cross->icon.Reset(image);
    cross->RandomIcon();
    ASSERT_TRUE(cross->currentCfg.has_value());
    EXPECT_EQ(cross->currentCfg->name, game::AppName::Hive) << "least played, then highest priority";
    EXPECT_EQ(image->sprite->Name(), "star");
    // Hive now has three plays and Ember two, which leaves Kite with none as the next choice. The
    // new count must not change the icon at once: Hive stays at 2.5 s, and Kite appears by 3.1 s.
    apps->playedCountMap[game::AppName::Hive] = 3;
    world->StepSeconds(2.5f);
    EXPECT_EQ(cross->currentCfg->name, game::AppName::Hive);
    world->StepSeconds(0.6f);
    EXPECT_EQ(cross->currentCfg->name, game::AppName::Kite) << "changed after three seconds";

    // Drops the calls made so far, so the tracked events below are those of this click alone and
    // their order can be checked by index.
    sdk->ClearCalls();
    cross->ClickIcon();
    EXPECT_EQ(apps->currentAppName, game::AppName::Kite);
    // Selecting the promoted game reports entering it; the click itself is reported once.
    const auto tracked = sdk->CallsTo("trackEvent");
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[0].args.at(0).Text(), "Common_EnterGame");
    EXPECT_EQ(tracked[1].args.at(0).Text(), "CrossClicked");
    EXPECT_EQ(tracked[1].args.at(1).Text(), R"({"name":"Kite"})");
}

}  // namespace
}  // namespace test
