/*
 * Changes a new player record through PlayerMan's calls and checks the result in up to three
 * places: the value in memory, the JSON text in the store, and the recorded events, hook calls and
 * log lines. SetUp loads the record and discards what loading reported, so a test sees only its
 * own effects. Saved values are looked for as fragments of the stored text, which also shows
 * whether a call saved at all. Tests about days and trials move the pinned clock between calls
 * rather than wait.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace {

using game::ABTestType;
using game::ItemType;
using game::PlayerMan;

// Starts from the first-run record: level 1, no diamonds, and skin 1 owned and chosen for both
// SKIN and EGG_SKIN.
class PlayerManTest : public test::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        man().InitData();
        // A first run reports "Memory" while loading. Without this clear, tracked[0] would be that
        // event and not the test's own first one.
        tracked.clear();
    }
};

TEST_F(PlayerManTest, LevelOnlyRisesUnlessForced) {
    man().ForceSetLevel(7);
    // With the stored text deleted, the key comes back only if something saves. That proves the
    // refused SetLevel(5) leaves the store alone as well as the level.
    eng::Prefs::DeleteKey(PlayerMan::PLAYER_KEY);
    man().SetLevel(5);
    EXPECT_EQ(man().GetLevel(), 7);
    EXPECT_FALSE(eng::Prefs::HasKey(PlayerMan::PLAYER_KEY));
    man().SetLevel(8);
    // The closing comma belongs to the pattern: without it, a level of 80 would match too.
    EXPECT_NE(Stored().find(R"("level":8,)"), std::string::npos);
    man().ForceSetLevel(5);
    EXPECT_EQ(man().GetLevel(), 5);
    EXPECT_NE(Stored().find(R"("level":5,)"), std::string::npos);
}

TEST_F(PlayerManTest, DiamondsChangeIsSavedThenBroadcastWithBalanceAndDelta) {
    std::string storedWhenHeard;
    // This listener reads the store while the event is being delivered, so it finds 300 only if
    // the save came before the broadcast.
    bus()->AddEventListener("UpdateDiamonds", game::TTListenerSelector::FromCallable(
                                                  [&](const game::TTEvent&) { storedWhenHeard = Stored(); }));
    man().AddDiamonds(300, "pass", "", 0, true);
    EXPECT_NE(storedWhenHeard.find(R"("diamonds":300,)"), std::string::npos);
    EXPECT_EQ(effects, std::vector<std::string>{"add_diamonds once 1.000000 1.000000"});
    EXPECT_EQ(vibrations, 1);

    // A spend is not held at zero: 300 - 1000 leaves -700, and the event carries both that balance
    // and the delta of -1000.
    man().AddDiamonds(-1000, "random_skin", "skin", 1, true);
    EXPECT_EQ(man().GetDiamonds(), -700);
    EXPECT_EQ(diamondUpdates, (std::vector<std::pair<int32_t, int32_t>>{{300, 300}, {-700, -1000}}));
    EXPECT_EQ(effects.size(), 1u);  // a spend plays nothing
    EXPECT_FALSE(log.Contains("error addDiamonds unknown reason:"));

    // An empty reason is logged but the change still counts: -700 + 5 = -695.
    man().AddDiamonds(5, "", "", 0, false);
    EXPECT_EQ(log.Count("error addDiamonds unknown reason:"), 1);
    EXPECT_EQ(man().GetDiamonds(), -695);
    EXPECT_EQ(effects.size(), 1u);
}

TEST_F(PlayerManTest, ChoosingASkinBroadcastsByKindOnlyWhenItChanges) {
    // Skin 1 is already the chosen one in a new record, so choosing it again sends no event.
    man().SetCurrentSkinId(1, ItemType::SKIN, true);
    EXPECT_TRUE(events.empty());
    man().SetCurrentSkinId(3, ItemType::SKIN, true);
    man().SetCurrentSkinId(4, ItemType::EGG_SKIN, true);
    // The id does change here, from 4 to 5, but the false argument holds the event back. The
    // choice is saved all the same.
    man().SetCurrentSkinId(5, ItemType::EGG_SKIN, false);
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateSkin", "UpdateEggSkin"}));
    EXPECT_NE(Stored().find(R"("currentSkinMap":{"SKIN":3,"EGG_SKIN":5})"), std::string::npos);
}

TEST_F(PlayerManTest, OwnershipEventCountsEveryRecordedIdIncludingLostOnes) {
    man().SetClaimedSkin(4, ItemType::SKIN);
    // Removal keeps the id and sets it to false. The entry is not erased, which is why it still
    // adds to the counts below.
    man().RemoveClaimedSkin(4, ItemType::SKIN);
    EXPECT_FALSE(man().HasSkin(4, ItemType::SKIN));
    EXPECT_NE(Stored().find(R"("SKIN":{"1":true,"4":false})"), std::string::npos);
    man().SetClaimedSkin(6, ItemType::SKIN);
    man().SetClaimedSkin(2, ItemType::EGG_SKIN);
    ASSERT_EQ(tracked.size(), 3u);
    EXPECT_EQ(tracked[1].name, "OwnedSkinSKIN");
    EXPECT_FALSE(tracked[1].ignorePrefix);
    // The SKIN ids on record are 1, 4 and 6, so the count is "3" although only two are owned.
    // RemoveClaimedSkin itself reports nothing, so this is the second event.
    EXPECT_EQ(tracked[1].parameters, (game::GameHooks::EventParams{{"count", "3"}}));
    EXPECT_EQ(tracked[2].name, "OwnedSkinEGG_SKIN");
    EXPECT_EQ(tracked[2].parameters.at("count"), "2");
    // A kind with no entry in the record reads as not owned.
    EXPECT_FALSE(man().HasSkin(9, ItemType::WALL_SKIN));
}

TEST_F(PlayerManTest, TrialSkinsLastTwelveHours) {
    man().SetClaimedSkin(5, ItemType::EGG_SKIN);
    man().SetSkinTime(ItemType::EGG_SKIN, 5);
    // What is stored is the moment the trial ends, not when it began. A skin with no trial reads
    // as 0.
    EXPECT_EQ(man().GetSkinTime(ItemType::EGG_SKIN, 5), Now + PlayerMan::TrialMillis);
    EXPECT_EQ(man().GetSkinTime(ItemType::EGG_SKIN, 6), 0);
    EXPECT_TRUE(man().IsExperienceSkin(ItemType::EGG_SKIN, 5));
    // The end is exclusive: at exactly the stored moment the trial is already over.
    game::Utils::SetClockForTests(Now + PlayerMan::TrialMillis);
    EXPECT_FALSE(man().IsExperienceSkin(ItemType::EGG_SKIN, 5));
    // Clearing takes away both the end time and the ownership, and leaves an empty EGG_SKIN map
    // behind in the saved text.
    man().ClearExperienceSkin(ItemType::EGG_SKIN, 5);
    EXPECT_EQ(man().GetSkinTime(ItemType::EGG_SKIN, 5), 0);
    EXPECT_FALSE(man().HasSkin(5, ItemType::EGG_SKIN));
    EXPECT_NE(Stored().find(R"("skinTimeMap":{"EGG_SKIN":{}})"), std::string::npos);
}

TEST_F(PlayerManTest, KeysCapAtThreeAndCanGoNegative) {
    // Only the top is limited: 7 becomes 3 and adding to 3 stays at 3, while taking one from 0
    // gives -1, which is saved as it is.
    man().SetCurrentKeyCount(7);
    EXPECT_EQ(man().player.currentKeyCount, 3);
    man().AddCurrentKeyCount();
    EXPECT_EQ(man().player.currentKeyCount, 3);
    man().SetCurrentKeyCount(0);
    man().ReduceCurrentKeyCount();
    EXPECT_EQ(man().player.currentKeyCount, -1);
    EXPECT_NE(Stored().find(R"("currentKeyCount":-1,)"), std::string::npos);

    man().AddKeyCollectedLevel(4);
    EXPECT_TRUE(man().IsKeyColledted(4));
    EXPECT_FALSE(man().IsKeyColledted(5));
    EXPECT_EQ(Stored().find(R"("keyCollectedMap":{"4")"), std::string::npos);  // not saved by itself
}

TEST_F(PlayerManTest, GroupsDefaultToAAndIgnoreEmptyValues) {
    EXPECT_EQ(man().GetGroup(ABTestType::Box), "a");
    man().SetGroup(ABTestType::Box, "b");
    man().SetGroup(ABTestType::Box, "");
    EXPECT_EQ(man().GetGroup(ABTestType::Box), "b");
    // Num and Speed reach the same entry, and it is saved under the name Speed.
    man().SetGroup(ABTestType::Num, "c");
    EXPECT_EQ(man().GetGroup(ABTestType::Speed), "c");
    EXPECT_NE(Stored().find(R"("abTestGroup":{"Box":"b","Speed":"c"})"), std::string::npos);
}

TEST_F(PlayerManTest, ItemsAndCountersSaveAndItemsBroadcast) {
    man().AddItem(ItemType::BOMB, 2);
    man().AddItem(ItemType::BOMB, 3);
    // SetItem replaces the amount where AddItem adds to it (2 + 3 = 5 bombs). DIAMOND is still
    // saved ahead of BOMB, so the saved order is not the order of the calls.
    man().SetItem(ItemType::DIAMOND, 1);
    EXPECT_EQ(man().player.itemMap.at(ItemType::BOMB), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"UpdateItem", "UpdateItem", "UpdateItem"}));
    man().AddUpgradeCount(game::UpgradeType::RewardCount);
    man().AddUpgradeCount(game::UpgradeType::RewardCount);
    EXPECT_EQ(man().GetUpgradeCount(game::UpgradeType::RewardCount), 2);
    // An upgrade that was never counted reads as 0, even for a value cast in from a plain number.
    EXPECT_EQ(man().GetUpgradeCount(static_cast<game::UpgradeType>(2)), 0);
    man().SetSkinPercent(0.9f);
    man().SetWaitSkinId(6);
    man().SetRandomLevel(17);
    man().SetLastRandomLevelIds({38, 39, 40});
    man().AddInterstitialAdCount();
    man().AddRewardedAdCount();
    man().AddRandomSkinCount();
    man().SetClickedSkin();
    man().SetGuided(true);
    man().SetMysteryBoxProgress(4);
    const std::string stored = Stored();
    for (const char* part :
         {R"("itemMap":{"DIAMOND":1,"BOMB":5})", R"("skinPercent":0.9,)", R"("waitSkinId":6,)",
          R"("randomLevelId":17})", R"("lastRandomLevelIds":[38,39,40],)", R"("interstitialAdCount":1,)",
          R"("rewardedAdCount":1,)", R"("randomSkinCount":1,)", R"("clickedSkin":true,)", R"("guided":true,)",
          R"("mysteryBoxProgress":4,)", R"("upgradeCountMap":{"RewardCount":2})"}) {
        EXPECT_NE(stored.find(part), std::string::npos) << part;
    }
    man().ResetMysteryBoxProgress();
    EXPECT_NE(Stored().find(R"("mysteryBoxProgress":0,)"), std::string::npos);
    EXPECT_TRUE(man().IsClickedSkin());
}

TEST_F(PlayerManTest, LoginDaysCountClaimedNewDaysAndSurviveAClockSetBack) {
    const int today = game::Utils::GetDayByTs(Now);
    EXPECT_EQ(man().CurrentDay(), today);
    // The new record starts with a count of 1 and a last login day of 0, so the first claimed day
    // makes it 2.
    EXPECT_EQ(man().CheckConsecutiveLoginDay(true), 2);
    EXPECT_EQ(man().CheckConsecutiveLoginDay(true), 2);  // same day
    // Skipping days does not reset the count. A check that does not claim leaves it at 2 but still
    // moves lastLoginDay on to today + 3.
    game::Utils::SetClockForTests(Now + 3 * game::Utils::MillisPerDay);
    EXPECT_EQ(man().CheckConsecutiveLoginDay(false), 2);
    EXPECT_EQ(man().player.lastLoginDay, today + 3);
    // Today is now three days before lastLoginDay. The count is kept and lastLoginDay is brought
    // back to today, so later days can count again.
    game::Utils::SetClockForTests(Now);
    EXPECT_EQ(man().CheckConsecutiveLoginDay(true), 2);
    EXPECT_TRUE(log.Contains("consecutive login day error, today is smaller than lastLoginDay"));
    EXPECT_EQ(man().player.lastLoginDay, today);
    EXPECT_TRUE(log.Contains("player.consecutiveLoginDays:2"));

    // A count below 1 is raised to 1 at the next check, and claiming the daily bonus then adds one
    // to make 2.
    man().player.consecutiveLoginDays = -4;
    EXPECT_EQ(man().CheckConsecutiveLoginDay(false), 1);
    man().SetLastClaimDailyBonusDay(today);
    EXPECT_EQ(man().player.consecutiveLoginDays, 2);
    EXPECT_NE(Stored().find(R"("lastClaimDailyBonusDay":)" + std::to_string(today)), std::string::npos);
}

TEST_F(PlayerManTest, RegisterDayIsOneOnTheDayOfCreation) {
    EXPECT_EQ(man().GetRegisterDay(), 1);
    // Register days are whole days since createDt plus one, not midnights passed. Now is 22:13:20,
    // so this moment is already on the next calendar date and still gives day 1.
    game::Utils::SetClockForTests(Now + game::Utils::MillisPerDay - 1);
    EXPECT_EQ(man().GetRegisterDay(), 1);
    game::Utils::SetClockForTests(Now + game::Utils::MillisPerDay);
    EXPECT_EQ(man().GetRegisterDay(), 2);
}

}  // namespace
