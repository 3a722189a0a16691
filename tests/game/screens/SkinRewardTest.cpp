/*
 * Checks the dialog that offers an awaited skin in return for a rewarded video. The fixture stores
 * the awaited id and full progress first; each test then opens the dialog, presses a button and,
 * where a video runs, lets the scripted SDK finish or skip it. Results are read from the player
 * record, the analytics calls, the dialog stack and a count of close callbacks. The skin is given
 * only for a video watched to its end, and the dialog then waits under the +1 dialog until that
 * one is closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/PngWriter.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "game/rules/GameMan.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "tests/game/screens/RewardScreenFixture.h"

using game::ItemType;
using game::TavrinGetSkinComponent;

namespace test {
namespace {

// The skin reward dialog over a level screen, offering skin 7 of the tool catalogue.
class SkinRewardTest : public RewardScreenTest {
  protected:
    // The expected picture name skin_1_7 is written out in the tests below, so a new id here means
    // changing those too.
    static constexpr int32_t Awaited = 7;

    void SetUp() override {
        RewardScreenTest::SetUp();
        Player().SetWaitSkinId(Awaited);
        // Progress and the awaited id are what a finished reward clears, so both start out
        // non-zero to make the clearing visible.
        Player().SetSkinPercent(1.0f);
    }
    // Counts closes through the callback and drops the SDK calls made while opening, so a test
    // sees only what its own presses cause. When no dialog is made, view keeps its old value,
    // which is why callers assert the answer first.
    TavrinGetSkinComponent* Open() {
        TavrinGetSkinComponent* dialog = TavrinGetSkinComponent::CreateAndPop([this] { ++closed; });
        if (dialog) view.Reset(&dialog->GetSceneObject());
        world->StepSeconds(0.4f);
        sdk->ClearCalls();
        return dialog;
    }
    void TapWatch() { world->Tap(Centre(*view, "WatchAds")); }
    // A missing root, a missing path and an inactive object all answer false. Just the object's
    // own flag is read, not those of its parents.
    static bool Shown(const eng::Ref<eng::SceneObject>& root, const std::string& path) {
        const eng::SceneObject* found = root ? root->FindChild(path) : nullptr;
        return found && found->ActiveSelf();
    }

    // Turns null when the dialog's object is destroyed, which is how the tests see that it has
    // closed.
    eng::Ref<eng::SceneObject> view;
    int closed = 0;
};

TEST_F(SkinRewardTest, ShowsTheAwaitedSkinsPicture) {
    TavrinGetSkinComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->skin->sprite);
    EXPECT_EQ(dialog->skin->sprite->Name(), "skin_1_7");
    EXPECT_EQ(TopDialog(), view.Get());
    // Only asks for a picture; the step after it draws the frame that fills the image.
    grab.wanted = true;
    world->Step();
    const std::string path = ::testing::TempDir() + "tavrin_skin_reward.png";
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, path)) << path;
}

TEST_F(SkinRewardTest, ClosingWithoutWatchingGivesNothing) {
    ASSERT_NE(Open(), nullptr);
    world->Tap(Centre(*view, "Close"));
    EXPECT_FALSE(view.Get()) << "closed at once";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Player().HasSkin(Awaited, ItemType::SKIN));
    // Skin 1 is what a fresh record wears, so the choice has not moved.
    EXPECT_EQ(Player().GetCurrentSkinId(ItemType::SKIN), 1);
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    EXPECT_TRUE(Tracked("WatchGetSkin").empty());
}

TEST_F(SkinRewardTest, AVideoNotWatchedToItsEndChangesNothingAndTheDialogStays) {
    struct Case {
        const char* name;
        bool ready;
    };
    for (const Case c : {Case{"no video ready", false}, Case{"video skipped", true}}) {
        SCOPED_TRACE(c.name);
        sdk->SetIntResult("isRewardVideoReady", c.ready ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
        TapWatch();
        if (c.ready) FinishVideo(false);
        // DismissNotice answers false when no notice is on top, so one comparison serves both
        // rows: true with no video ready, false after a skipped one.
        EXPECT_EQ(DismissNotice(), !c.ready) << "told only when there is no video";
        world->StepSeconds(0.5f);
        EXPECT_TRUE(view.Get());
        EXPECT_EQ(TopDialog(), view.Get()) << "no +1 dialog";
        EXPECT_EQ(closed, 0);
        EXPECT_FALSE(Player().HasSkin(Awaited, ItemType::SKIN));
        EXPECT_EQ(Player().player.waitSkinId, Awaited);
        world->Tap(Centre(*view, "Close"));
        EXPECT_EQ(closed, 1);
        // The dialog was closed just above and the count goes back to 0, so the next row can
        // expect 0 and then 1 again.
        closed = 0;
    }
}

TEST_F(SkinRewardTest, WatchingGivesAndPutsOnTheSkinAndClosesOnlyWhenThePlusOneDialogEnds) {
    ASSERT_NE(Open(), nullptr);
    TapWatch();
    ASSERT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
    // Also steps past the judging delay, so the reward has been handed out when this returns.
    FinishVideo(true);

    EXPECT_TRUE(Player().HasSkin(Awaited, ItemType::SKIN));
    EXPECT_EQ(Player().GetCurrentSkinId(ItemType::SKIN), Awaited);
    // Comparing the whole list checks the number of events and their text together: one event,
    // with the id sent as a string.
    EXPECT_EQ(Tracked("WatchGetSkin"), std::vector<std::string>{"Tavrin_WatchGetSkin {\"skinId\":\"" +
                                                                std::to_string(Awaited) + "\"}"});
    EXPECT_EQ(Tracked("WatchRVSource").size(), 2u);
    EXPECT_NE(Tracked("watch_get_skins").size(), 0u);
    EXPECT_EQ(Player().player.skinPercent, 0.0f);
    EXPECT_EQ(Player().player.waitSkinId, 0);

    game::GetItemComponent* plusOne = TopItemDialog();
    ASSERT_NE(plusOne, nullptr);
    EXPECT_EQ(plusOne->itemCount->text, "+1");
    EXPECT_EQ(plusOne->itemImage->sprite->Name(), "skin_1_7");
    EXPECT_TRUE(view.Get()) << "waits for the +1 dialog";
    EXPECT_EQ(closed, 0);
    // The skin dialog's own buttons no longer act while the +1 is up.
    view->FindChild("Close")->GetComponent<eng::Button>()->onClick.Invoke();
    // The press above goes straight to the button's handler and not through a tap. It therefore
    // tests that the dialog itself refuses to act, not merely that the +1 dialog covers the
    // button.
    EXPECT_TRUE(view.Get());

    world->StepSeconds(0.4f);
    world->Tap(Centre(plusOne->GetSceneObject(), "Ok"));
    EXPECT_FALSE(view.Get());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(TopDialog(), nullptr);
}

TEST_F(SkinRewardTest, WithNoSkinAwaitedNoVideoIsAskedForAndTheDialogCloses) {
    // 0 means that no skin is awaited, the same value a finished reward leaves behind.
    Player().SetWaitSkinId(0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Shown(view, "Showcase/Skin")) << "no blank picture";
    TapWatch();
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    EXPECT_FALSE(view.Get());
    EXPECT_EQ(closed, 1);
}

TEST_F(SkinRewardTest, ASecondPressWhileTheVideoRunsAsksForNoSecondVideo) {
    ASSERT_NE(Open(), nullptr);
    TapWatch();
    TapWatch();
    EXPECT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
    FinishVideo(true);
    // One video must also pay once: had the second press been kept for later, a second event would
    // show here.
    EXPECT_EQ(Tracked("WatchGetSkin").size(), 1u);
}

}  // namespace
}  // namespace test
