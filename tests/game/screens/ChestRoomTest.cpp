/*
 * Plays the chest room from opening to payout, with real taps on its chests and buttons, and
 * checks the rules, the screen and the diamond events together. A test opens the room, and each
 * opened chest takes one reward out of the pool in the shared rules object and spends a key.
 * Diamonds add up in that rules object and reach the player in one payment while the room closes,
 * which the fixture records from the diamonds event; a skin is given as its chest opens. The
 * rules, the player and the random generator are shared objects, so tests reseed the generator or
 * replace the pool just before the tap that is to use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/PngWriter.h"
#include "engine/gfx/Sprite.h"
#include "engine/time/Random.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/effects/EffectMan.h"
#include "game/rules/GameMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/chest/TavrinBoxItemComponent.h"
#include "tests/game/screens/RewardScreenFixture.h"

using game::BoxConfig;
using game::ItemType;
using game::TavrinBoxComponent;
using game::TavrinBoxItemComponent;

namespace test {
namespace {

// The chest room over a level screen; chests are opened with real taps.
class ChestRoomTest : public RewardScreenTest {
  protected:
    // The base fixture is set up first, then the listener goes on. It notes the delta of each
    // diamonds event that carries a DiamondsUpdate and passes over events with other data.
    void SetUp() override {
        RewardScreenTest::SetUp();
        listener = game::TTListenerSelector::FromCallable([this](const game::TTEvent& e) {
            if (const auto* update = e.DataAs<game::DiamondsUpdate>()) paid.push_back(update->delta);
        });
        game::TTEventDispatcher::Instance()->AddEventListener(game::Tavrin::Constant::UpdateDiamonds,
                                                              listener);
    }
    // The callback holds a raw pointer to this fixture, so it must leave the shared dispatcher
    // before the fixture is gone. Removal needs the same event and the same listener object that
    // were added in SetUp.
    void TearDown() override {
        game::TTEventDispatcher::Instance()->RemoveEventListener(game::Tavrin::Constant::UpdateDiamonds,
                                                                 listener);
        RewardScreenTest::TearDown();
    }
    static game::GameMan& Rules() { return *game::GameMan::Instance(); }

    // Answers null when no room came up, and room and view then keep their earlier values, so
    // callers assert on the result before they touch either.
    TavrinBoxComponent* Open() {
        TavrinBoxComponent::CreateAndPop([this] { ++closed; });
        TavrinBoxComponent* opened = TavrinBoxComponent::instance();
        if (opened) {
            room.Reset(opened);
            // The scene object is held apart from the component so that a test can see the room
            // go: view.Get() turns null once the object is destroyed.
            view.Reset(&opened->GetSceneObject());
        }
        // The room gets 0.4 seconds to settle before it is tapped. The recorded sdk calls are
        // wiped after that, so the counts in the tests start from an open room.
        world->StepSeconds(0.4f);
        sdk->ClearCalls();
        return opened;
    }
    // Looks the component up afresh on each call. An index past the last cell throws from at()
    // instead of reading out of bounds.
    TavrinBoxItemComponent* Chest(size_t index) {
        return room->cells.at(index)->GetComponent<TavrinBoxItemComponent>();
    }
    void TapChest(size_t index) { world->Tap(CentreOf(*room->cells.at(index))); }
    // Taps a chest and answers the reward it drew.
    BoxConfig OpenChest(size_t index) {
        TapChest(index);
        EXPECT_TRUE(Chest(index)->opened) << "chest " << index;
        // A chest that did not open has no data. The default reward then lets the test run on with
        // the failure above reported, instead of throwing on an empty optional.
        return Chest(index)->data.value_or(BoxConfig{});
    }
    // Reads the object's own active flag, not that of its parents. A null reference counts as not
    // shown.
    bool Shown(const eng::Ref<eng::SceneObject>& object) const { return object && object->ActiveSelf(); }
    // The effects started while fn ran, by key, in order.
    template <class Fn>
    std::vector<std::string> SoundsDuring(Fn fn) {
        // Effects already playing are remembered by instance id, so that only sources added while
        // fn runs are reported. A source that is gone again by the time fn returns is not seen.
        std::set<uint64_t> before;
        for (const auto& source : game::AudioPlayer::Instance()->Effects())
            if (source.Get()) before.insert(source->InstanceId());
        fn();
        std::vector<std::string> started;
        for (const auto& source : game::AudioPlayer::Instance()->Effects()) {
            if (source.Get() && !before.count(source->InstanceId())) {
                const std::string& name = source->GetSceneObject().Name();
                // Keeps what follows the first slash of the name. Without a slash, find gives
                // npos, adding one wraps to 0 and the whole name is kept.
                started.push_back(name.substr(name.find('/') + 1));
            }
        }
        return started;
    }
    // The diamond icons flying over the interface root.
    std::vector<eng::SceneObject*> Icons() const {
        // Looks at direct children of the canvas only, and leaves out icons already marked for
        // destruction, so an empty list means that the flight is over.
        std::vector<eng::SceneObject*> icons;
        for (const auto& child : canvas->Children())
            if (child->Name() == "DiamondView" && !child->IsBeingDestroyed()) icons.push_back(child.get());
        return icons;
    }
    // Closes the room through its close button and lets the payout run out.
    void CloseAndPayOut() {
        world->Tap(Centre(*view, "Close"));
        ASSERT_TRUE(world->StepUntil([this] { return !view.Get(); }, 5.0f))
            << "the room closes after the flight";
    }

    // Both references are pointed at the new room by each Open, so a test may open several rooms
    // in a row.
    eng::Ref<TavrinBoxComponent> room;
    eng::Ref<eng::SceneObject> view;
    // Counts runs of the close callback given to CreateAndPop; a value of 1 shows that the room
    // reported its closing once.
    int closed = 0;
    // One entry for each diamonds event, in order, so a test can tell a single payment of 36 from
    // payments of 12 and 24.
    std::vector<int32_t> paid;
    game::TTListenerSelector listener;
};

TEST_F(ChestRoomTest, OpensOnNineClosedChestsInAGridThreeKeysAndTheTopRewardShown) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(room->cells.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            // The outer index moves along x and the inner one along y, around the middle cell at
            // the origin. Cell 5 has i = 1 and j = 2, so it sits at (0, 175).
            eng::SceneObject& cell = *room->cells[static_cast<size_t>(i * 3 + j)];
            EXPECT_EQ(cell.GetComponent<eng::RectTransform>()->AnchoredPosition(),
                      glm::vec2((i - 1) * 175.0f, (j - 1) * 175.0f));
            EXPECT_EQ(cell.Parent(), room->ndContainer.Get());
            auto* chest = cell.GetComponent<TavrinBoxItemComponent>();
            EXPECT_FALSE(chest->opened);
            EXPECT_FALSE(chest->ndItem->ActiveSelf());
            EXPECT_TRUE(chest->ndBox->ActiveSelf());
        }
    }
    EXPECT_EQ(Rules().currentKeyCount, 3);
    EXPECT_EQ(Rules().unlockBoxCount, 0);
    EXPECT_EQ(Rules().giftDiamonds, 0);
    // The rules hold the pool that shrinks as chests open, while room->configs keeps the list as
    // it was drawn, with the top reward in front.
    ASSERT_EQ(Rules().boxConfigs.size(), 9u);
    EXPECT_EQ(room->configs.size(), 9u);
    EXPECT_FALSE(Shown(room->ndWatchAds));
    EXPECT_FALSE(Shown(room->ndAllCompleted));
    EXPECT_FALSE(Shown(room->ndTopWon));
    const BoxConfig& top = room->configs.front();
    ASSERT_NE(top.type, ItemType::DIAMOND) << "seeded to a skin";
    // The reward gives a sprite path and the loaded sprite carries only its last part, so the path
    // is cut after its last slash.
    EXPECT_EQ(room->spTopReward->sprite->Name(), top.GetSprite().substr(top.GetSprite().rfind('/') + 1));
    EXPECT_FLOAT_EQ(room->spTopReward->GetTransform().LocalScale().x, 0.5f);
}

TEST_F(ChestRoomTest, EverySkinOwnedMakesTheTopReward500DiamondsAtScaleTwoWithItsAmount) {
    // With every listed skin of both kinds claimed there is none left to offer, which is what
    // makes the top reward fall back to diamonds.
    for (ItemType kind : {ItemType::SKIN, ItemType::EGG_SKIN})
        for (const game::SkinConfig& skin : game::ConfigMan::Instance()->GetSkinListByType(kind))
            Player().SetClaimedSkin(skin.id, kind);
    ASSERT_NE(Open(), nullptr);
    const BoxConfig& top = room->configs.front();
    EXPECT_EQ(top.type, ItemType::DIAMOND);
    EXPECT_EQ(top.count, 500);
    EXPECT_EQ(room->spTopReward->sprite->Name(), "icon_coin");
    EXPECT_FLOAT_EQ(room->spTopReward->GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(room->spTopReward->GetSceneObject().GetComponent<eng::RectTransform>()->SizeDelta(),
              room->spTopReward->NativeSize());
    // The prize says how many diamonds it is, on the screen.
    ASSERT_TRUE(room->lbTopCount);
    EXPECT_TRUE(room->lbTopCount->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(room->lbTopCount->text, "X500");
    // The request has to be set before the step, since the picture is taken during it. It is set
    // again for each picture.
    grab.wanted = true;
    world->Step();
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_chest_top_500.png"));
    // The text must fit the width of its own box; the extra 1 allows for rounding.
    EXPECT_LE(room->lbTopCount->TextSize().x,
              room->lbTopCount->GetSceneObject().GetComponent<eng::RectTransform>()->Size().x + 1);

    // A skin prize shows no count.
    game::DialogManager::Instance()->CloseAll();
    // The step after CloseAll lets the closed room go before the next one is opened.
    world->Step();
    // Taking back one skin of each kind gives the room a skin to offer again.
    Player().RemoveClaimedSkin(3, ItemType::SKIN);
    Player().RemoveClaimedSkin(3, ItemType::EGG_SKIN);
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(room->configs.front().type, ItemType::DIAMOND);
    EXPECT_FALSE(room->lbTopCount->GetSceneObject().ActiveInHierarchy());
}

TEST_F(ChestRoomTest, TheTopRewardNeverComesOutOfTheFirstThreeChests) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded before the room opens, so that both the contents of the room and the later draws
        // follow from the seed.
        eng::Random::Seed(seed);
        ASSERT_NE(Open(), nullptr);
        const BoxConfig top = room->configs.front();
        // The chests are taken out of order, because the rule goes by how many have been opened
        // and not by where they stand.
        for (size_t chest : {8u, 0u, 4u}) {
            const BoxConfig got = OpenChest(chest);
            EXPECT_EQ(got.type, ItemType::DIAMOND);
            EXPECT_LT(got.count, 30);
        }
        ASSERT_EQ(Rules().boxConfigs.size(), 6u);
        EXPECT_EQ(Rules().boxConfigs.front().type, top.type) << "still in the pool, first";
        game::DialogManager::Instance()->CloseAll();
        world->Step();
    }
}

// Which pool index the fourth to sixth chest takes for a seed: a plain draw; when it lands on the
// top reward, a roll below 80 draws again.
struct ExtraDraw {
    int first;
    int roll;  // -1 when not rolled
    int index;
};
// Has to make the same Range calls in the same order as the rules do, or the prediction drifts
// from the real draw. With n = 6, a first draw of 0 and a roll of 35 draw again, and a 4 then
// gives index 4; a roll of 85 keeps index 0. It reseeds the shared generator, so callers must seed
// again before the real tap.
ExtraDraw ReplayExtraDraw(uint64_t seed, int n) {
    eng::Random::Seed(seed);
    ExtraDraw d{eng::Random::Range(0, n), -1, 0};
    d.index = d.first;
    if (d.first == 0) {
        d.roll = eng::Random::Range(0, 100);
        if (d.roll < 80) d.index = eng::Random::Range(0, n);
    }
    return d;
}

// Each case runs with three, four and five chests already open, which leaves six, five and four
// rewards in the pool.
TEST_F(ChestRoomTest, TheFourthToSixthChestKeepsTheTopRewardOnlyAfterARollOf80OrADrawOnItAgain) {
    struct Case {
        const char* name;
        bool (*matches)(const ExtraDraw&);
        bool top;
    };
    const Case cases[] = {
        {"plain draw off the top", [](const ExtraDraw& d) { return d.first != 0; }, false},
        {"on the top, roll of 80 or more keeps it",
         [](const ExtraDraw& d) { return d.first == 0 && d.roll >= 80; }, true},
        {"on the top, roll below 80 draws again off it",
         [](const ExtraDraw& d) { return d.first == 0 && d.roll < 80 && d.index != 0; }, false},
        {"on the top, roll below 80 draws it again",
         [](const ExtraDraw& d) { return d.first == 0 && d.roll < 80 && d.index == 0; }, true},
    };
    for (const Case& c : cases) {
        for (size_t opened = 3; opened <= 5; ++opened) {
            SCOPED_TRACE(std::string(c.name) + ", chest " + std::to_string(opened + 1));
            eng::Random::Seed(3);
            ASSERT_NE(Open(), nullptr);
            // Enough keys for all nine chests, so the fourth to sixth open without a video in
            // between, which could disturb the draws.
            Rules().currentKeyCount = 9;
            for (size_t chest = 0; chest < opened; ++chest) OpenChest(chest);
            // Copied before the tap, because opening a chest takes its reward out of the live pool
            // and shifts the indices.
            const std::vector<BoxConfig> pool = Rules().boxConfigs;
            const int n = static_cast<int>(pool.size());
            // Tries seeds from 1 upwards until the replay meets the case. The loop ends only
            // because each case is reachable for these pool sizes.
            uint64_t seed = 1;
            while (!c.matches(ReplayExtraDraw(seed, n))) ++seed;
            const ExtraDraw draw = ReplayExtraDraw(seed, n);
            // The search has moved the generator on, so the chosen seed is set once more right
            // before the chest draws.
            eng::Random::Seed(seed);
            const BoxConfig got = OpenChest(opened);
            EXPECT_EQ(got.type, pool[static_cast<size_t>(draw.index)].type);
            EXPECT_EQ(got.count, pool[static_cast<size_t>(draw.index)].count);
            // The top reward is the one skin in the pool, so a type other than diamonds is enough
            // to recognise it.
            EXPECT_EQ(got.type != ItemType::DIAMOND, c.top);
            game::DialogManager::Instance()->CloseAll();
            world->Step();
        }
    }
}

TEST_F(ChestRoomTest, NineChestsWithTwoKeyVideosShowTheCompletedButtonAndPayTheirDiamondsOnceOnClose) {
    Player().AddDiamonds(100, "test", "", 0, false);
    // Drops whatever the grant above announced, so that paid holds only what the room itself pays.
    paid.clear();
    ASSERT_NE(Open(), nullptr);
    int32_t diamonds = 0;
    int skins = 0;
    // Three keys open three chests, and a watched video gives three more. Two videos are therefore
    // enough for all nine chests, and the third batch ends with the completed button instead.
    for (size_t batch = 0; batch < 3; ++batch) {
        for (size_t k = 0; k < 3; ++k) {
            const BoxConfig got = OpenChest(batch * 3 + k);
            if (got.type == ItemType::DIAMOND) {
                diamonds += got.count;
            } else {
                ++skins;
                EXPECT_TRUE(Shown(room->ndTopWon)) << "the top reward is marked won";
                EXPECT_TRUE(Player().HasSkin(got.skinConfig->id, got.type)) << "given as the chest opens";
                EXPECT_EQ(Player().GetCurrentSkinId(got.type), got.skinConfig->id);
            }
            EXPECT_EQ(Rules().unlockBoxCount, static_cast<int32_t>(batch * 3 + k + 1));
        }
        EXPECT_EQ(Rules().currentKeyCount, 0);
        if (batch < 2) {
            EXPECT_TRUE(Shown(room->ndWatchAds));
            EXPECT_FALSE(Shown(room->ndAllCompleted));
            world->Tap(CentreOf(*room->ndWatchAds));
            // The recorded calls are not cleared between batches, so the count grows by one with
            // each video.
            ASSERT_EQ(sdk->CallsTo("showRewardVideoAd").size(), batch + 1);
            FinishVideo(true);
            EXPECT_EQ(Rules().currentKeyCount, 3);
            EXPECT_FALSE(Shown(room->ndWatchAds));
        }
    }
    EXPECT_EQ(skins, 1) << "the top reward is the one skin";
    EXPECT_TRUE(Shown(room->ndAllCompleted));
    EXPECT_FALSE(Shown(room->ndWatchAds));
    // Bounds for the eight diamond chests together; the ninth chest holds the skin and adds
    // nothing.
    EXPECT_GE(diamonds, 100);
    EXPECT_LE(diamonds, 142);
    EXPECT_EQ(Rules().giftDiamonds, diamonds);
    EXPECT_TRUE(paid.empty()) << "nothing paid before the room closes";
    EXPECT_EQ(Tracked("WatchRVSource").size(), 4u);
    EXPECT_EQ(Tracked("get_new_key").size(), 4u);

    world->Tap(CentreOf(*room->ndAllCompleted));
    world->Tap(CentreOf(*room->ndAllCompleted));  // a second press during the payout is ignored
    ASSERT_TRUE(world->StepUntil([this] { return !view.Get(); }, 5.0f));
    // A single entry with the whole sum shows both that the chests were not paid one by one and
    // that the second press did not pay again.
    EXPECT_EQ(paid, std::vector<int32_t>{diamonds});
    EXPECT_EQ(Player().GetDiamonds(), 100 + diamonds);
    EXPECT_EQ(closed, 1);
}

TEST_F(ChestRoomTest, TwoDiamondChestsPayTheirSumOnceFromMidwayBetweenThemAndCloseASecondAfterTheLastIcon) {
    ASSERT_NE(Open(), nullptr);
    // Fixed rewards for the two chests: 12 and 24 at the front of what is drawn.
    BoxConfig twelve;
    twelve.type = ItemType::DIAMOND;
    twelve.count = 12;
    BoxConfig twentyFour = twelve;
    twentyFour.count = 24;
    // The first three chests do not give out the top reward at the front, so with only two entries
    // in the pool the draw has to be the other one.
    Rules().boxConfigs = {room->configs.front(), twelve};
    EXPECT_EQ(OpenChest(0).count, 12);
    Rules().boxConfigs = {room->configs.front(), twentyFour};
    EXPECT_EQ(OpenChest(4).count, 24);
    EXPECT_EQ(Rules().giftDiamonds, 36);
    EXPECT_EQ(Rules().currentKeyCount, 1);
    EXPECT_EQ(room->effectCount, 2);
    // Worked out while the cells still exist. The flight starts at the mean position of the opened
    // diamond chests, here the corner cell and the middle one.
    const glm::vec3 midway =
        (room->cells[0]->GetTransform().Position() + room->cells[4]->GetTransform().Position()) * 0.5f;

    world->Tap(Centre(*view, "Close"));
    ASSERT_TRUE(world->StepUntil([this] { return !Icons().empty(); }, 1.0f));
    for (eng::SceneObject* icon : Icons()) {
        const glm::vec3 at = icon->GetTransform().Position();
        EXPECT_NEAR(at.x, midway.x, 0.5f);
        EXPECT_NEAR(at.y, midway.y, 0.5f);
    }
    EXPECT_TRUE(paid.empty()) << "paid when the first icon lands";
    // The payment comes with the first landing while the room is still up, so the two waits are
    // kept apart: first for the event, then for the last icon.
    ASSERT_TRUE(world->StepUntil([this] { return !paid.empty(); }, 3.0f));
    EXPECT_EQ(paid, std::vector<int32_t>{36});
    EXPECT_TRUE(view.Get());
    ASSERT_TRUE(world->StepUntil([this] { return Icons().empty(); }, 3.0f));
    // The two steps bracket the one second delay: the room is still there after 0.9 seconds and
    // gone after 1.1.
    world->StepSeconds(0.9f);
    EXPECT_TRUE(view.Get()) << "a second after the last icon";
    world->StepSeconds(0.2f);
    EXPECT_FALSE(view.Get());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(paid, std::vector<int32_t>{36});
    EXPECT_EQ(Player().GetDiamonds(), 36);
}

TEST_F(ChestRoomTest, ClosingWithNoChestOpenedPaysNothingAndFliesFromTheGridsCentre) {
    ASSERT_NE(Open(), nullptr);
    // Read before the close, since the container goes away with the room. With no opened chest to
    // average, the icons start from here.
    const glm::vec3 centre = room->ndContainer->GetTransform().Position();
    world->Tap(Centre(*view, "Close"));
    ASSERT_TRUE(world->StepUntil([this] { return !Icons().empty(); }, 1.0f));
    EXPECT_NEAR(Icons().front()->GetTransform().Position().x, centre.x, 0.5f);
    EXPECT_NEAR(Icons().front()->GetTransform().Position().y, centre.y, 0.5f);
    ASSERT_TRUE(world->StepUntil([this] { return !view.Get(); }, 5.0f));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Player().GetDiamonds(), 0);
    // An event with a delta of zero is accepted; what matters is that no amount is paid.
    for (int32_t delta : paid) EXPECT_EQ(delta, 0);
}

TEST_F(ChestRoomTest, AKeyVideoNotWatchedAddsNoKeysAndTheButtonStays) {
    struct Case {
        const char* name;
        bool ready;
    };
    // The two ways to end without a reward: the sdk has no video to show, or one is shown and
    // ended early. Only the second has a video to finish.
    for (const Case c : {Case{"no video ready", false}, Case{"video skipped", true}}) {
        SCOPED_TRACE(c.name);
        sdk->SetIntResult("isRewardVideoReady", c.ready ? 1 : 0);
        ASSERT_NE(Open(), nullptr);
        for (size_t chest = 0; chest < 3; ++chest) OpenChest(chest);
        ASSERT_TRUE(Shown(room->ndWatchAds));
        world->Tap(CentreOf(*room->ndWatchAds));
        if (c.ready) FinishVideo(false);
        EXPECT_EQ(Rules().currentKeyCount, 0);
        EXPECT_TRUE(Shown(room->ndWatchAds));
        // The flag has to drop on both paths, because the button stays on screen for another try.
        EXPECT_FALSE(room->isWatching) << "can be tried again";
        TapChest(3);
        EXPECT_FALSE(Chest(3)->opened);
        game::DialogManager::Instance()->CloseAll();
        world->Step();
    }
}

TEST_F(ChestRoomTest, TapsWithNoKeyLeftOrOnAnOpenChestOnlyClick) {
    ASSERT_NE(Open(), nullptr);
    // Comparing the whole list also shows that no other effect starts: an opening chest plays its
    // own sound and not the click as well.
    EXPECT_EQ(SoundsDuring([&] { OpenChest(0); }), std::vector<std::string>{"chest_opened"});
    const int32_t gift = Rules().giftDiamonds;
    EXPECT_EQ(SoundsDuring([&] { TapChest(0); }), std::vector<std::string>{"button"}) << "already open";
    EXPECT_EQ(Rules().currentKeyCount, 2);
    EXPECT_EQ(Rules().giftDiamonds, gift);
    OpenChest(1);
    OpenChest(2);
    // The tap still clicks, but the checks below show that it draws nothing, leaves the pool at
    // six and does not take the key count below zero.
    EXPECT_EQ(SoundsDuring([&] { TapChest(3); }), std::vector<std::string>{"button"}) << "no key left";
    EXPECT_FALSE(Chest(3)->opened);
    EXPECT_FALSE(Chest(3)->ndItem->ActiveSelf());
    EXPECT_EQ(Rules().unlockBoxCount, 3);
    EXPECT_EQ(Rules().boxConfigs.size(), 6u);
    EXPECT_EQ(Rules().currentKeyCount, 0);
}

TEST_F(ChestRoomTest, AnOpenedChestShowsItsRewardThrowsItsLidOpenAndSpendsAKey) {
    ASSERT_NE(Open(), nullptr);
    const BoxConfig got = OpenChest(4);
    TavrinBoxItemComponent* chest = Chest(4);
    EXPECT_TRUE(chest->ndItem->ActiveSelf());
    EXPECT_EQ(chest->lbCount->text, "X" + std::to_string(got.count));
    EXPECT_EQ(chest->sprItem->sprite->Name(), "icon_coin");
    EXPECT_FLOAT_EQ(chest->sprItem->GetTransform().LocalScale().x, 1.0f);
    // The lid is swapped during the opening animation, so its state is checked only after time has
    // passed.
    world->StepSeconds(0.8f);
    EXPECT_FALSE(chest->ndBox->FindChild("Lid")->ActiveSelf());
    EXPECT_TRUE(chest->ndBox->FindChild("LidOpen")->ActiveSelf());
    ASSERT_EQ(room->keyIcons.size(), 3u);
    EXPECT_EQ(room->keyIcons[0]->color, eng::Color::White());
    EXPECT_EQ(room->keyIcons[1]->color, eng::Color::White());
    // Icons are spent from the end of the row: with two of three keys left, the first two stay
    // white and the third is tinted.
    EXPECT_EQ(room->keyIcons[2]->color, TavrinBoxComponent::SpentKeyTint);
}

TEST_F(ChestRoomTest, ASkinChestShowsTheSkinSmallAndLowerWithoutACount) {
    ASSERT_NE(Open(), nullptr);
    const BoxConfig top = room->configs.front();
    ASSERT_NE(top.type, ItemType::DIAMOND);
    Rules().unlockBoxCount = 8;  // the last chest draws what is left
    // With one entry in the pool the outcome is certain, so no seed is needed.
    Rules().boxConfigs = {top};
    // The resting place is read first, because opening a skin chest moves the icon down by 20 from
    // there.
    const glm::vec2 before =
        Chest(2)->sprItem->GetSceneObject().GetComponent<eng::RectTransform>()->AnchoredPosition();
    EXPECT_EQ(OpenChest(2).type, top.type);
    TavrinBoxItemComponent* chest = Chest(2);
    EXPECT_FLOAT_EQ(chest->sprItem->GetTransform().LocalScale().x, 0.4f);
    EXPECT_EQ(chest->sprItem->GetSceneObject().GetComponent<eng::RectTransform>()->AnchoredPosition(),
              before - glm::vec2(0, 20));
    EXPECT_FALSE(chest->lbCount->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Player().HasSkin(top.skinConfig->id, top.type));
    EXPECT_EQ(Tracked("ClaimSkin").size(), 1u);
    // A skin goes straight to the player and adds nothing to the diamonds paid on closing.
    EXPECT_EQ(Rules().giftDiamonds, 0);
}

TEST_F(ChestRoomTest, LooksLikeAChestRoomHalfOpened) {
    ASSERT_NE(Open(), nullptr);
    // One key more than a room starts with, so that after three settled chests a fourth can be
    // opened and caught in the middle of its burst.
    Rules().currentKeyCount = 4;
    for (size_t chest : {0u, 4u, 5u}) OpenChest(chest);
    world->StepSeconds(1.0f);
    OpenChest(8);
    // Mid-burst: the lid is thrown open and the sparkles fly.
    world->StepSeconds(0.25f);
    grab.wanted = true;
    world->Step();
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_chest_burst.png"));
    world->StepSeconds(1.0f);
    grab.wanted = true;
    world->Step();
    const std::string path = ::testing::TempDir() + "tavrin_chest_room.png";
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, path)) << path;
    // Cuts the coordinates down to whole pixels and reads the last grabbed picture. It captures by
    // reference, so it sees the settled room and not the earlier burst.
    auto at = [&](glm::vec2 p) { return grab.image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // A closed chest's lid is warm wood; an opened one shows a blue diamond above it.
    const glm::u8vec4 wood = at(CentreOf(*room->cells[1]) + glm::vec2(-40, 50));
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
    // Compares channels instead of exact colours, so shading and filtering may vary as long as the
    // icon stays more blue than red.
    const glm::u8vec4 gem = at(CentreOf(Chest(4)->sprItem->GetSceneObject()));
    EXPECT_GT(gem.b, gem.r);
}

}  // namespace
}  // namespace test
