/*
 * Tests the random side of the rules: which skin comes up, what a chest room holds, when its top
 * reward is given and how a chance table is drawn, along with the bookkeeping of a purchase and of
 * the awaited skin. Expected counts are worked out from the probabilities and compared within a
 * margin over thousands of draws. The generator is seeded with a fixed number before each test, so
 * a run repeats its draws, but a change in how many numbers the rules take shifts them, and the
 * margins have to absorb that.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RulesFixture.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/TTEventDispatcher.h"

namespace {

using game::BoxConfig;
using game::ItemType;
using plat::SdkCall;

// Six skins and four decoration skins, both numbered from 1. Skin 1 counts as owned in either kind
// from the start, so a fresh player has five and three left to win.
class RewardRollsTest : public test::RulesFixture {
  protected:
    void SetUp() override {
        RulesFixture::SetUp();
        config().skinConfigs = Skins(6);
        config().decorateSkinConfigs = Skins(4);
    }
    static void Own(ItemType kind, std::initializer_list<int32_t> ids) {
        // Writes the map directly, which sends no event and saves nothing, unlike a grant through
        // the rules.
        for (int32_t id : ids) player().player.allSkinMap[kind][id] = true;
    }
    // A room's pool whose rewards carry their position as count, the top reward at 0.
    static std::vector<BoxConfig> TaggedPool(int size) {
        std::vector<BoxConfig> pool(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) pool[static_cast<size_t>(i)].count = i;
        return pool;
    }
};

TEST_F(RewardRollsTest, RandomSkinIsAnEvenDrawAmongTheLockedOnes) {
    Own(ItemType::SKIN, {3, 5});
    std::map<int32_t, int> drawn;
    for (int i = 0; i < 4000; ++i)
        ++drawn[rules().GetRandomSkinCfg(config().skinConfigs, ItemType::SKIN)->id];
    ASSERT_EQ(drawn.size(), 3u);  // 1 and 3, 5 are owned
    // 4000 draws over three locked skins give about 1333 each with a standard deviation near 30,
    // so the limits sit more than four deviations away.
    for (int32_t id : {2, 4, 6}) {
        EXPECT_GT(drawn[id], 1200) << id;
        EXPECT_LT(drawn[id], 1470) << id;
    }
    // Ownership is per kind: the decoration catalogue is still all locked but skin 1.
    EXPECT_NE(rules().GetRandomSkinCfg(config().decorateSkinConfigs, ItemType::EGG_SKIN)->id, 1);

    // With nothing left locked the draw returns no value instead of an owned skin; an empty
    // catalogue does the same and counts as fully unlocked.
    Own(ItemType::SKIN, {2, 4, 6});
    EXPECT_FALSE(rules().GetRandomSkinCfg(config().skinConfigs, ItemType::SKIN));
    EXPECT_TRUE(rules().IsSkinAllUnlocked(config().skinConfigs, ItemType::SKIN));
    EXPECT_FALSE(rules().IsSkinAllUnlocked(config().decorateSkinConfigs, ItemType::EGG_SKIN));
    EXPECT_FALSE(rules().GetRandomSkinCfg({}, ItemType::SKIN));
    EXPECT_TRUE(rules().IsSkinAllUnlocked({}, ItemType::SKIN));
}

TEST_F(RewardRollsTest, AwaitedSkinStaysUntilOwnedThenMovesOn) {
    // Skin 1 is already owned, so the awaited one is 2 or higher. The choice is stored at once,
    // and a second call returns it instead of drawing again.
    const int32_t first = rules().GetOrGenerateSkinId();
    EXPECT_GE(first, 2);
    EXPECT_TRUE(StoredHas(R"("waitSkinId":)" + std::to_string(first) + ","));
    EXPECT_EQ(rules().GetOrGenerateSkinId(), first);

    // Progress belongs to the awaited skin: once that skin is owned, the next call picks another
    // and puts the 0.6 back to 0, or the new skin would start partly earned.
    player().SetSkinPercent(0.6f);
    Own(ItemType::SKIN, {first});
    const int32_t second = rules().GetOrGenerateSkinId();
    EXPECT_NE(second, first);
    EXPECT_FALSE(player().HasSkin(second, ItemType::SKIN));
    EXPECT_EQ(player().player.skinPercent, 0.0f);
    // Both fields are matched in one string, so this relies on the record writing skinPercent
    // right before waitSkinId.
    EXPECT_TRUE(StoredHas(R"("skinPercent":0.0,"waitSkinId":)" + std::to_string(second) + ","));

    Own(ItemType::SKIN, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rules().GetOrGenerateSkinId(), 0);
    EXPECT_TRUE(StoredHas(R"("waitSkinId":0,)"));
}

TEST_F(RewardRollsTest, PaidRandomUnlockGrantsChargesAndReports) {
    player().AddDiamonds(1500, "pass", "", 0, false);
    std::vector<std::string> heard;
    for (const char* name : {"UpdateSkin", "UpdateDiamonds"})
        game::TTEventDispatcher::Instance()->AddEventListener(
            name, game::TTListenerSelector::FromCallable(
                      [&heard](const game::TTEvent& e) { heard.push_back(e.eventType); }));
    sdk->ClearCalls();
    // Index 4 is skin 5, as ids start at 1. The price of 1000 leaves 500 of the 1500 diamonds, and
    // the reported count is 2 because skin 1 was owned before.
    rules().OnRandomSkinOwned(config().skinConfigs[4], ItemType::SKIN);

    EXPECT_TRUE(player().HasSkin(5, ItemType::SKIN));
    EXPECT_EQ(player().GetCurrentSkinId(ItemType::SKIN), 5);
    EXPECT_EQ(player().GetDiamonds(), 500);
    EXPECT_EQ(heard, (std::vector<std::string>{"UpdateSkin", "UpdateDiamonds"}));
    EXPECT_EQ(sdk->CallsTo("trackEvent"),
              (std::vector<SdkCall>{{"trackEvent", {"Tavrin_OwnedSkinSKIN", R"({"count":"2"})"}},
                                    {"trackEvent", {"Tavrin_RandomGetSkin", R"({"skinId":"5"})"}}}));
    EXPECT_TRUE(StoredHas(R"("randomSkinCount":1,)"));
    EXPECT_TRUE(StoredHas(R"({"level":1,"diamonds":500,)"));

    sdk->ClearCalls();
    // The ad route grants skin 3 and reports it under its own event, but takes no diamonds.
    rules().OnWatchAdsSkinOwned(config().skinConfigs[2]);
    EXPECT_EQ(player().GetCurrentSkinId(ItemType::SKIN), 3);
    EXPECT_EQ(player().GetDiamonds(), 500);
    EXPECT_EQ(sdk->CallsTo("trackEvent"),
              (std::vector<SdkCall>{{"trackEvent", {"Tavrin_OwnedSkinSKIN", R"({"count":"3"})"}},
                                    {"trackEvent", {"Tavrin_WatchGetSkin", R"({"skinId":"3"})"}}}));
}

// A kill at any moment of the purchase keeps the skin and its price together or neither: the
// record as stored is read at every event the purchase sends out.
TEST_F(RewardRollsTest, ThePaidRandomUnlockSavesTheSkinAndItsPriceAsOneChange) {
    player().AddDiamonds(1500, "pass", "", 0, false);
    struct Stored {
        bool owned;
        int32_t diamonds;
    };
    std::vector<Stored> seen;
    auto look = [&seen](const game::TTEvent&) {
        // The local struct named Stored hides the fixture's function, so the call needs its
        // qualified name. A skin missing from the map reads as not owned.
        const nlohmann::json record = nlohmann::json::parse(test::RulesFixture::Stored());
        seen.push_back({record["allSkinMap"]["SKIN"].value("5", false), record["diamonds"].get<int32_t>()});
    };
    for (const char* name : {"UpdateSkin", "UpdateDiamonds"})
        game::TTEventDispatcher::Instance()->AddEventListener(name,
                                                              game::TTListenerSelector::FromCallable(look));
    rules().OnRandomSkinOwned(config().skinConfigs[4], ItemType::SKIN);
    // Two events and this direct look make the three snapshots; the last shows the finished
    // purchase.
    look(game::TTEvent{});
    ASSERT_EQ(seen.size(), 3u);
    // 500 diamonds without the skin would be a payment for nothing, and 1500 with it a free skin.
    for (const Stored& at : seen) {
        EXPECT_TRUE((!at.owned && at.diamonds == 1500) || (at.owned && at.diamonds == 500))
            << "owned " << at.owned << " with " << at.diamonds << " diamonds";
    }
    EXPECT_TRUE(seen.back().owned);
    EXPECT_EQ(seen.back().diamonds, 500);
}

TEST_F(RewardRollsTest, SkinReminderWaitsForTheRandomUnlockPriceOnceShown) {
    // Before the player has been guided the reminder shows even at 0 diamonds; afterwards it needs
    // the price of a random unlock, and exactly 1000 is enough.
    EXPECT_TRUE(rules().CanShowSkinReminder());
    player().player.skinGuided = true;
    for (const auto& [diamonds, expected] : {std::pair{999, false}, {1000, true}, {5000, true}}) {
        player().player.diamonds = diamonds;
        EXPECT_EQ(rules().CanShowSkinReminder(), expected) << diamonds;
    }
}

TEST_F(RewardRollsTest, ChestRoomHoldsOneTopRewardAndEightDiamondRewards) {
    Own(ItemType::SKIN, {2, 3});
    constexpr int Rooms = 4000;
    int eggTops = 0;
    std::map<int32_t, int> big;
    std::map<int32_t, int> small;
    for (int room = 0; room < Rooms; ++room) {
        const std::vector<BoxConfig> rewards = rules().GetBoxRewards();
        ASSERT_EQ(rewards.size(), 9u);
        const BoxConfig& top = rewards[0];
        ASSERT_TRUE(top.type == ItemType::SKIN || top.type == ItemType::EGG_SKIN);
        ASSERT_EQ(top.count, 1);
        ASSERT_TRUE(top.skinConfig);
        ASSERT_FALSE(player().HasSkin(top.skinConfig->id, top.type));
        if (top.type == ItemType::EGG_SKIN) ++eggTops;
        for (size_t i = 1; i < 9; ++i) {
            ASSERT_EQ(rewards[i].type, ItemType::DIAMOND);
            ASSERT_FALSE(rewards[i].skinConfig);
            // Places 1 and 2 hold the larger amounts, places 3 to 8 the smaller ones.
            ++(i < 3 ? big : small)[rewards[i].count];
        }
        for (const BoxConfig& reward : rewards) ASSERT_FALSE(reward.experienceSkin);
    }
    // 51 chances in 100 for a decoration skin.
    EXPECT_GT(eggTops, Rooms * 51 / 100 - 150);
    EXPECT_LT(eggTops, Rooms * 51 / 100 + 150);
    // Every amount of [20, 30) and [10, 15) comes up, and nothing else.
    ASSERT_EQ(big.size(), 10u);
    EXPECT_EQ(big.begin()->first, 20);
    EXPECT_EQ(big.rbegin()->first, 29);
    ASSERT_EQ(small.size(), 5u);
    EXPECT_EQ(small.begin()->first, 10);
    EXPECT_EQ(small.rbegin()->first, 14);
    // Six small rewards per room over five amounts average 4000 * 6 / 5 = 4800 of each; ten
    // percent less, 4320, is the lower limit.
    for (const auto& [amount, times] : small) EXPECT_GT(times, Rooms * 6 / 5 * 9 / 10) << amount;
}

TEST_F(RewardRollsTest, OwnedCatalogueTurnsTheTopRewardIntoDiamonds) {
    // With skin 1 this completes the decoration catalogue of four, so a room that rolls a
    // decoration skin has none to give and offers 500 diamonds instead.
    Own(ItemType::EGG_SKIN, {2, 3, 4});
    int diamondTops = 0;
    for (int room = 0; room < 1000; ++room) {
        const BoxConfig top = rules().GetBoxRewards()[0];
        if (top.type == ItemType::DIAMOND) {
            ++diamondTops;
            EXPECT_EQ(top.count, 500);
            EXPECT_FALSE(top.skinConfig);
        } else {
            ASSERT_EQ(top.type, ItemType::SKIN);
        }
    }
    // The kind is still rolled at 51 in 100, about 510 rooms of 1000; a full catalogue does not
    // move those rooms to ordinary skins.
    EXPECT_GT(diamondTops, 450);
    EXPECT_LT(diamondTops, 570);
}

TEST_F(RewardRollsTest, FirstThreeChestsNeverYieldTheTopReward) {
    constexpr int Rooms = 3000;
    std::array<int, 9> topAtChest{};
    for (int room = 0; room < Rooms; ++room) {
        // A fresh room each round, emptied by nine draws, because RandomBox takes the reward it
        // returns out of boxConfigs.
        rules().boxConfigs = rules().GetBoxRewards();
        for (int chest = 0; chest < 9; ++chest) {
            rules().unlockBoxCount = chest;
            const auto reward = rules().RandomBox();
            ASSERT_TRUE(reward);
            if (reward->skinConfig)  // only the top reward carries a skin here
                ++topAtChest[static_cast<size_t>(chest)];
        }
        ASSERT_TRUE(rules().boxConfigs.empty());
    }
    EXPECT_EQ(topAtChest[0] + topAtChest[1] + topAtChest[2], 0);
    int total = 0;
    for (int times : topAtChest) total += times;
    // Each room gives its top reward once, so holding it back from the first three chests only
    // moves it to a later one.
    EXPECT_EQ(total, Rooms);
}

TEST_F(RewardRollsTest, ChestsFourToSixRarelyYieldTheTopRewardLaterOnesDrawEvenly) {
    // Chance of index 0 with n rewards left: 1/n uniformly; for chests four to six it stays
    // only when the 80 % redraw is not taken or lands on 0 again: (1/n)(0.2 + 0.8/n).
    struct Case {
        int opened;
        double expected;
    };
    // With six rewards left, (0.2 + 0.8 / 6) / 6 is about 0.056 and 1 / 6 about 0.167. Counts 3
    // and 5 are the first and last with the redraw; 6 is where the even draw begins.
    const Case cases[] = {{3, (0.2 + 0.8 / 6) / 6}, {5, (0.2 + 0.8 / 6) / 6}, {6, 1.0 / 6}, {8, 1.0 / 6}};
    constexpr int Draws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE("chests opened " + std::to_string(c.opened));
        std::array<int, 6> taken{};
        for (int draw = 0; draw < Draws; ++draw) {
            // Refilled before each draw, so n stays 6 whatever the opened count says.
            rules().boxConfigs = TaggedPool(6);
            rules().unlockBoxCount = c.opened;
            ++taken[static_cast<size_t>(rules().RandomBox()->count)];
            ASSERT_EQ(rules().boxConfigs.size(), 5u);
        }
        EXPECT_NEAR(taken[0] / double(Draws), c.expected, 0.01);
        for (size_t i = 1; i < 6; ++i)
            EXPECT_NEAR(taken[i] / double(Draws), (1 - c.expected) / 5, 0.012) << i;
    }
}

TEST_F(RewardRollsTest, EmptyOrSingleRewardRoomAnswersSafely) {
    rules().boxConfigs.clear();
    EXPECT_FALSE(rules().RandomBox());
    EXPECT_TRUE(log.Contains("no reward left"));

    // Holding back the top reward must give way when it is the only one left, even for the first
    // chest.
    rules().boxConfigs = TaggedPool(1);
    rules().unlockBoxCount = 0;
    const auto last = rules().RandomBox();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->count, 0);
    EXPECT_TRUE(rules().boxConfigs.empty());
}

TEST_F(RewardRollsTest, ChanceTableDrawsRowsByTheirChancesAndValuesEvenlyWithin) {
    constexpr int Draws = 20000;
    std::map<int32_t, int> values;
    for (int i = 0; i < Draws; ++i)
        ++values[rules().GetRandomCfg(game::Tavrin::Constant::DiamondLevelPossibility)];
    ASSERT_EQ(values.size(), 16u);  // 5 to 20
    EXPECT_EQ(values.begin()->first, 5);
    EXPECT_EQ(values.rbegin()->first, 20);
    // A row is lowest value, highest value and chance in percent, both ends included. The row's
    // total is compared with its chance, then each value in it with the row's average.
    for (const auto& row : game::Tavrin::Constant::DiamondLevelPossibility) {
        int inRow = 0;
        for (int32_t v = row[0]; v <= row[1]; ++v) inRow += values[v];
        EXPECT_NEAR(inRow / double(Draws), row[2] / 100.0, 0.012) << row[0];
        const double each = inRow / double(row[1] - row[0] + 1);
        for (int32_t v = row[0]; v <= row[1]; ++v) EXPECT_NEAR(values[v], each, each * 0.12) << v;
    }

    // Chances short of 100: a roll past them falls back to the first row.
    const std::array<game::GameMan::ChanceRow, 2> shortTable = {{{1, 1, 10}, {2, 2, 10}}};
    // The two rows cover 20 of 100 and the other 80 go to the first, so 1 comes up about 0.9 of
    // the time and 2 stays at 0.1.
    int twos = 0;
    for (int i = 0; i < Draws; ++i) twos += rules().GetRandomCfg(shortTable) == 2;
    EXPECT_NEAR(twos / double(Draws), 0.1, 0.01);

    // An empty table has no first row to fall back to, so the answer is 0 and the log says why.
    EXPECT_EQ(rules().GetRandomCfg({}), 0);
    EXPECT_TRUE(log.Contains("empty chance table"));
}

}  // namespace
