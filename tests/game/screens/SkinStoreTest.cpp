/*
 * Checks the skin store: two tabs of paged cells, the choice of an owned skin, the random unlock
 * paid in diamonds and the video that gives diamonds. Tests set the balance and the owned skins
 * before Open, then drive the store with taps and swipes and look into its tabs, pages and cells.
 * Simulated time carries the flashing run, the judging of the video and the dialogs that follow,
 * so the number of seconds stepped before a check is part of what is tested. Saved data is read
 * back from the preferences to tell a stored change from one held in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/PngWriter.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/callback/NativeCallBack.h"
#include "tests/game/screens/RewardScreenFixture.h"

using game::ItemType;
using game::TavrinStoreComponent;

namespace test {
namespace {

// The store opened over a level screen with the shipped catalogues (18 skins each), a fresh
// player record, and the rules wired as at start-up.
class SkinStoreTest : public RewardScreenTest {
  protected:
    // The base SetUp seeds the random generator from this field, so it must be set before SetUp
    // runs; later it would have no effect on the draws.
    SkinStoreTest() { fixtureSeed = 7; }
    void SetDiamonds(int32_t diamonds) {
        // Reaches an exact balance by adding the difference, which may be negative: from 1200 to
        // 999 it adds -201.
        Player().AddDiamonds(diamonds - Player().GetDiamonds(), "test", "", 0, false);
    }
    TavrinStoreComponent* Open() {
        TavrinStoreComponent* opened = TavrinStoreComponent::CreateAndPop(ItemType::SKIN);
        if (opened) {
            store.Reset(opened);
            view.Reset(&opened->GetSceneObject());
        }
        world->StepSeconds(0.5f);
        // Forgets the SDK calls made while opening, so that later counts hold only what the test
        // itself causes.
        sdk->ClearCalls();
        return opened;
    }
    // The cell of the skin tab's page at the grid index.
    game::TavrinSkinItemComponent* Cell(int page, int index, bool egg = false) {
        // With egg set, the decoration tab's pages are used instead. During a random draw a page
        // lists just its locked cells, so the index is the grid position only when none has been
        // left out. An index out of range throws and fails the test.
        const auto& pages = egg ? store->eggTab.pageViews : store->skinTab.pageViews;
        auto* comp = pages.at(static_cast<size_t>(page))->GetComponent<game::TavrinSkinPageComponent>();
        return comp->cells.at(static_cast<size_t>(index)).Get();
    }
    void Swipe(float fromX, float toX) {
        // Takes the height of the middle cell, index 4 of 9. Only y is used, so it does not matter
        // that this page may have scrolled aside or belong to the tab that is hidden. A fromX
        // greater than toX drags toward the next page.
        const float y = CentreOf(Cell(0, 4)->GetSceneObject()).y;
        world->Drag({fromX, y}, {toX, y}, 12);
        world->StepSeconds(0.4f);
    }

    eng::Ref<TavrinStoreComponent> store;
    eng::Ref<eng::SceneObject> view;
};

TEST_F(SkinStoreTest, OpensTwoFullPagesOnEachTabWithTheChosenSkinFramed) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(store->skinTab.pageViews.size(), 2u);
    ASSERT_EQ(store->eggTab.pageViews.size(), 2u);
    const auto x = [](const eng::Ref<eng::SceneObject>& page) {
        return page->GetComponent<eng::RectTransform>()->AnchoredPosition().x;
    };
    // Pages are 700 wide and centred as a group, so two of them sit at -350 and 350.
    EXPECT_FLOAT_EQ(x(store->skinTab.pageViews[0]), -350.0f);
    EXPECT_FLOAT_EQ(x(store->skinTab.pageViews[1]), 350.0f);
    for (int page = 0; page < 2; ++page) {
        auto* comp = store->skinTab.pageViews[static_cast<size_t>(page)]
                         ->GetComponent<game::TavrinSkinPageComponent>();
        ASSERT_EQ(comp->cells.size(), 9u);
        // Ids run on from page to page: the first page starts at 1, the second at 1 x 9 + 1 = 10.
        EXPECT_EQ(comp->skinConfigs.front().id, page * 9 + 1);
    }
    // Grid positions within the page: (c x 200 - 200, 240 - r x 240).
    EXPECT_EQ(Cell(0, 5)->GetSceneObject().GetComponent<eng::RectTransform>()->AnchoredPosition(),
              glm::vec2(200, 0));
    // Index 6 is row 2, column 0: 0 x 200 - 200 = -200 and 240 - 2 x 240 = -240. Index 5 above is
    // row 1, column 2, which gives 200 and 0.
    EXPECT_EQ(Cell(0, 6)->GetSceneObject().GetComponent<eng::RectTransform>()->AnchoredPosition(),
              glm::vec2(-200, -240));

    // A fresh record owns and wears skin 1, so the first cell is framed and shows its picture,
    // while the second shows a lock in place of one.
    EXPECT_TRUE(Cell(0, 0)->spSelect->ActiveSelf());
    EXPECT_TRUE(Cell(0, 0)->spSkin->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Cell(0, 0)->spLock->ActiveSelf());
    EXPECT_TRUE(Cell(0, 1)->spLock->ActiveSelf());
    EXPECT_FALSE(Cell(0, 1)->spSkin->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(store->skinTab.view->ActiveSelf());
    EXPECT_FALSE(store->eggTab.view->ActiveSelf());
    EXPECT_TRUE(store->skinTab.indicators[0]->ActiveSelf());
    EXPECT_FALSE(store->skinTab.indicators[1]->ActiveSelf());
}

TEST_F(SkinStoreTest, ASwipeSnapsToTheNextPageAndMovesTheDots) {
    ASSERT_NE(Open(), nullptr);
    eng::ScrollRect* scroll = store->skinTab.pageView->rect.Get();
    // A drag of 360 to the left is enough to turn the page; the one of 60 to the right further
    // down is not, and the page springs back.
    Swipe(560, 200);
    EXPECT_EQ(store->skinTab.currentPageIndex, 1);
    EXPECT_EQ(store->skinTab.currentPageView.Get(), store->skinTab.pageViews[1].Get());
    // With two pages the scroll position has just two resting places, 0 for the first and 1 for
    // the second.
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(store->skinTab.indicators[0]->ActiveSelf());
    EXPECT_TRUE(store->skinTab.indicators[1]->ActiveSelf());
    // A short nudge back snaps back to where it was.
    Swipe(300, 360);
    EXPECT_EQ(store->skinTab.currentPageIndex, 1);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f);
}

TEST_F(SkinStoreTest, EachTabPagesOnItsOwn) {
    ASSERT_NE(Open(), nullptr);
    world->Tap(Centre(*view, "Tabs/EggTab/Off"));
    Swipe(560, 200);
    EXPECT_EQ(store->eggTab.currentPageIndex, 1);
    EXPECT_EQ(store->eggTab.currentPageView.Get(), store->eggTab.pageViews[1].Get());
    EXPECT_FALSE(store->eggTab.indicators[0]->ActiveSelf());
    EXPECT_TRUE(store->eggTab.indicators[1]->ActiveSelf());
    // CurrentPage follows the tab on show, so it names a decoration page here and a tool page
    // again once the other tab is tapped.
    EXPECT_EQ(store->CurrentPage(),
              store->eggTab.pageViews[1]->GetComponent<game::TavrinSkinPageComponent>());
    // The tool tab is where it was.
    EXPECT_EQ(store->skinTab.currentPageIndex, 0);
    EXPECT_TRUE(store->skinTab.indicators[0]->ActiveSelf());
    world->Tap(Centre(*view, "Tabs/BirdTab/Off"));
    EXPECT_EQ(store->CurrentPage(),
              store->skinTab.pageViews[0]->GetComponent<game::TavrinSkinPageComponent>());
}

TEST_F(SkinStoreTest, TappingAnOwnedSkinFramesItAndSavesItTappingALockedOneDoesNothing) {
    // Claimed but not chosen: the third cell is unlocked while the frame stays on skin 1 until the
    // tap.
    Player().SetClaimedSkin(3, ItemType::SKIN);
    ASSERT_NE(Open(), nullptr);
    world->Tap(CentreOf(Cell(0, 1)->GetSceneObject()));  // locked
    EXPECT_EQ(Player().GetCurrentSkinId(ItemType::SKIN), 1);
    EXPECT_TRUE(Cell(0, 0)->spSelect->ActiveSelf());

    world->Tap(CentreOf(Cell(0, 2)->GetSceneObject()));
    EXPECT_EQ(Player().GetCurrentSkinId(ItemType::SKIN), 3);
    EXPECT_TRUE(Cell(0, 2)->spSelect->ActiveSelf());
    EXPECT_FALSE(Cell(0, 0)->spSelect->ActiveSelf());
    // Looks in the stored text and not in the live record, to prove that the tap saved the choice.
    // On failure the whole text is printed.
    EXPECT_NE(eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, "").find(R"("currentSkinMap":{"SKIN":3)"),
              std::string::npos)
        << eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, "");
    // The decoration tab keeps its own choice.
    EXPECT_EQ(Player().GetCurrentSkinId(ItemType::EGG_SKIN), 1);
}

TEST_F(SkinStoreTest, TheRandomUnlockDrawsALockedSkinOfThePageShownAfterThreeSecondsOfFlashing) {
    // Exactly the price of one unlock, so a balance of 0 afterwards shows that it was charged once
    // and in full.
    SetDiamonds(1000);
    ASSERT_NE(Open(), nullptr);
    Swipe(560, 200);
    ASSERT_EQ(store->skinTab.currentPageIndex, 1);
    ASSERT_TRUE(store->btnRandomUnlock->Interactable());
    world->Tap(CentreOf(store->btnRandomUnlock->GetSceneObject()));
    EXPECT_FALSE(store->btnRandomUnlock->Interactable()) << "locked while the draw runs";
    EXPECT_FALSE(store->btnBack->Interactable());
    EXPECT_FALSE(store->skinTab.pageView->rect->horizontal);
    // The press only starts the run; the price is taken when the skin is drawn.
    EXPECT_EQ(Player().GetDiamonds(), 1000);
    world->StepSeconds(2.9f);
    EXPECT_EQ(Player().GetDiamonds(), 1000) << "still flashing";
    // 2.9 s have gone by, so the draw must come between 2.9 and 3.2 s. Stepping stops as soon as
    // the balance drops, which the check further down needs: the +1 dialog must not be up yet.
    ASSERT_TRUE(world->StepUntil([] { return Player().GetDiamonds() == 0; }, 0.3f)) << "drawn at 3 s";

    EXPECT_EQ(Player().GetDiamonds(), 0);
    const int32_t prize = Player().GetCurrentSkinId(ItemType::SKIN);
    EXPECT_GE(prize, 10) << "a skin of the second page";
    EXPECT_LE(prize, 18);
    EXPECT_TRUE(Player().HasSkin(prize, ItemType::SKIN));
    EXPECT_EQ(
        Tracked("Tavrin_RandomGetSkin"),
        std::vector<std::string>{"Tavrin_RandomGetSkin {\"skinId\":\"" + std::to_string(prize) + "\"}"});
    // The count is 2: skin 1, owned from the start, and the prize.
    EXPECT_EQ(Tracked("Tavrin_OwnedSkinSKIN"),
              std::vector<std::string>{"Tavrin_OwnedSkinSKIN {\"count\":\"2\"}"});
    EXPECT_NE(
        eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, "").find("\"" + std::to_string(prize) + "\":true"),
        std::string::npos);
    // The second page starts at id 10, so a prize of 14 would be at index 4. All nine of its skins
    // were locked before the draw, so the index is also the grid position.
    game::TavrinSkinItemComponent* won = Cell(1, prize - 10);
    EXPECT_TRUE(won->spSelect->ActiveSelf());
    EXPECT_TRUE(won->spSkin->GetSceneObject().ActiveSelf());
    // What was locked for the run is released again. The unlock button alone stays off, for want
    // of diamonds.
    EXPECT_TRUE(store->skinTab.pageView->rect->horizontal);
    EXPECT_TRUE(store->btnBack->Interactable());
    EXPECT_FALSE(store->btnRandomUnlock->Interactable()) << "0 diamonds left";

    EXPECT_EQ(TopItemDialog(), nullptr) << "the +1 waits 0.2 s";
    world->StepSeconds(0.3f);
    game::GetItemComponent* plusOne = TopItemDialog();
    ASSERT_NE(plusOne, nullptr);
    EXPECT_EQ(plusOne->itemCount->text, "+1");
    EXPECT_EQ(plusOne->itemImage->sprite->Name(), "skin_1_" + std::to_string(prize));
}

TEST_F(SkinStoreTest, AFlashingRunOverOneLockedCellAlwaysLightsThatCell) {
    // With skin 1 owned from the start, this leaves id 9 as the one locked skin of the first page,
    // so the prize does not hang on the seed.
    for (int id = 2; id <= 8; ++id) Player().SetClaimedSkin(id, ItemType::SKIN);
    SetDiamonds(1000);
    ASSERT_NE(Open(), nullptr);
    world->Tap(CentreOf(store->btnRandomUnlock->GetSceneObject()));
    auto* page = store->skinTab.pageViews[0]->GetComponent<game::TavrinSkinPageComponent>();
    ASSERT_EQ(page->cells.size(), 1u) << "only the locked cells flash";
    game::TavrinSkinItemComponent* last = page->cells[0].Get();
    int lit = 0;
    // The run has to end within these 200 frames, since skin 9 is expected to be chosen right
    // after them. Counting each frame catches even a single dark one, be it between two flashes or
    // at the change from flashing to the lasting frame.
    for (int frame = 0; frame < 200; ++frame) {
        world->Step();
        if (last->spSelect->ActiveSelf()) ++lit;
    }
    EXPECT_EQ(lit, 200) << "lit through the whole run and framed once it is won";
    EXPECT_EQ(Player().GetCurrentSkinId(ItemType::SKIN), 9);
    world->StepSeconds(0.5f);
    // The button's face depends on the whole tab, not on the page shown: ids 1 to 9 are owned by
    // now, but 10 to 18 are not.
    EXPECT_TRUE(store->ndRandomUnlockNormal->ActiveSelf()) << "the next page still has locked skins";
}

TEST_F(SkinStoreTest, With999DiamondsTheUnlockDoesNotStartAndAVideoSwapsThePulses) {
    // One below the price, the nearest balance that must still be refused.
    SetDiamonds(999);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(store->btnRandomUnlock->Interactable());
    // The buttons' prices, as numbers beside their diamond icons.
    EXPECT_EQ(store->lbGetSkinDiamonds->text, "1000");
    EXPECT_EQ(store->lbFreeDiamonds->text, "500");
    // One pulse runs at a time: on the video button while the unlock is too dear, on the unlock
    // button once it can be paid. The checks after the video expect the reverse of these two.
    EXPECT_TRUE(store->freeDiamondSequence);
    EXPECT_FALSE(store->randomSequence);
    world->Tap(CentreOf(store->btnRandomUnlock->GetSceneObject()));
    // Longer than a whole run of three seconds, so a draw started in spite of the disabled button
    // would have charged the player and shown its dialog by now.
    world->StepSeconds(3.5f);
    EXPECT_EQ(Player().GetDiamonds(), 999);
    EXPECT_TRUE(Tracked("RandomGetSkin").empty());
    EXPECT_EQ(TopItemDialog(), nullptr);

    // The video button: 500 diamonds as soon as the video is judged, and the "+500" dialog shows them.
    world->Tap(CentreOf(store->btnWatchAds->GetSceneObject()));
    ASSERT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
    sdk->Fire("onShowVideoAdBegin");
    sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
    sdk->Fire("onShowVideoAdEnd");
    world->StepSeconds(0.8f);
    game::GetItemComponent* reward = TopItemDialog();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->itemCount->text, "+500");
    // 999 + 500 = 1499, already credited while the dialog is up. The same balance is checked again
    // after Ok, which must not pay a second time.
    EXPECT_EQ(Player().GetDiamonds(), 1499);
    EXPECT_TRUE(store->btnRandomUnlock->Interactable()) << "the buttons swap as the diamonds arrive";
    EXPECT_TRUE(store->randomSequence);
    EXPECT_FALSE(store->freeDiamondSequence);
    world->StepSeconds(0.3f);
    grab.wanted = true;
    world->Step();
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_store_plus500.png"));
    world->Tap(Centre(reward->GetSceneObject(), "Ok"));
    EXPECT_EQ(TopItemDialog(), nullptr);
    EXPECT_EQ(Player().GetDiamonds(), 1499);
    EXPECT_EQ(Tracked("reward_video_skin_store").size(), 0u) << "the reason is the record's, not an event";
    world->StepSeconds(1.0f);
    auto* counter = view->FindChild("Diamonds/Count")->GetComponent<eng::Label>();
    EXPECT_EQ(counter->text, "1499") << "the counter counted to the new balance";
}

TEST_F(SkinStoreTest, EveryDecorationOwnedShowsTheAllUnlockedFace) {
    // The whole decoration catalogue and nothing of the tool tab, whose unlock must still be on
    // offer when the test goes back to it.
    for (int id = 1; id <= 18; ++id) Player().SetClaimedSkin(id, ItemType::EGG_SKIN);
    // Well above the price, so a lack of diamonds can't be what disables the button.
    SetDiamonds(5000);
    ASSERT_NE(Open(), nullptr);
    world->Tap(Centre(*view, "Tabs/EggTab/Off"));
    EXPECT_EQ(store->currentType, ItemType::EGG_SKIN);
    EXPECT_TRUE(store->eggTab.view->ActiveSelf());
    EXPECT_FALSE(store->skinTab.view->ActiveSelf());
    EXPECT_FALSE(store->btnRandomUnlock->Interactable());
    EXPECT_TRUE(store->ndRandomUnlockAllUnlocked->ActiveSelf());
    EXPECT_FALSE(store->ndRandomUnlockNormal->ActiveSelf());
    world->Tap(Centre(*view, "Tabs/BirdTab/Off"));
    EXPECT_TRUE(store->btnRandomUnlock->Interactable());
    EXPECT_TRUE(store->ndRandomUnlockNormal->ActiveSelf());
}

TEST_F(SkinStoreTest, LooksLikeAStore) {
    // A mix of owned and locked cells for the picture. Id 3 is left out on purpose of the colour
    // check below, which samples the cell at index 2 as a locked one.
    for (int id : {2, 4, 6, 7, 9}) Player().SetClaimedSkin(id, ItemType::SKIN);
    Player().SetCurrentSkinId(4, ItemType::SKIN, false);
    SetDiamonds(1200);
    ASSERT_NE(Open(), nullptr);
    grab.wanted = true;
    world->Step();
    const std::string path = ::testing::TempDir() + "tavrin_skin_store.png";
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, path)) << path;
    // Element centres are in screen pixels, the same coordinates as the grabbed image, so they can
    // be looked up directly; fractions are cut off.
    auto at = [&](glm::vec2 p) { return grab.image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // A locked cell is a cool blue-grey tile; the random button is orange.
    const glm::u8vec4 locked = at(CentreOf(Cell(0, 2)->GetSceneObject()) + glm::vec2(-60, -80));
    EXPECT_GT(locked.b, locked.r);
    // Sampled to the side of the centre to read the button's own colour and not what is drawn on
    // its middle. The limits are loose, so a slightly different orange still passes.
    const glm::u8vec4 orange = at(CentreOf(store->btnRandomUnlock->GetSceneObject()) + glm::vec2(-120, 0));
    EXPECT_GT(orange.r, 200);
    EXPECT_LT(orange.b, 120);
}

}  // namespace
}  // namespace test
