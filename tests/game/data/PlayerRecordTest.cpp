/*
 * Checks how a player record gets from stored text into memory and back: a first run with nothing
 * stored, records in an older layout, text that cannot be used, and a full round trip. The fixture
 * tests go through PlayerMan, so they also cover the fix-ups, reports and kept copies that come
 * with loading. The PlayerInfoJson tests call the conversion directly and need no store. Across
 * the file, loading on its own leaves the stored text as it was, and the first change to the
 * record saves it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayerFixture.h"
#include "game/data/player/PlayerInfoJson.h"

namespace {

using game::ABTestType;
using game::ItemType;
using game::PlayerInfo;
using game::PlayerInfoJson;
using game::PlayerMan;
using game::UpgradeType;

// Adds no SetUp of its own, since each test decides what is stored before the first load.
class PlayerRecordTest : public test::PlayerFixture {};

TEST_F(PlayerRecordTest, FirstRunStartsANewRecordReportsMemoryOnceAndSavesOnlyOnTheFirstChange) {
    man().InitData();
    // The second call must change nothing. If it loaded again, "Memory" would be reported twice.
    man().InitData();
    const PlayerInfo& p = man().player;
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.diamonds, 0);
    EXPECT_TRUE(man().HasSkin(1, ItemType::SKIN));
    EXPECT_TRUE(man().HasSkin(1, ItemType::EGG_SKIN));
    EXPECT_EQ(man().GetCurrentSkinId(ItemType::SKIN), 1);
    EXPECT_EQ(man().GetCurrentSkinId(ItemType::EGG_SKIN), 1);

    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "Memory");
    EXPECT_TRUE(tracked[0].ignorePrefix);
    EXPECT_EQ(tracked[0].parameters.size(), 1u);
    EXPECT_EQ(tracked[0].parameters.at("memory"), std::to_string(game::Utils::TotalMemoryMb()));
    // Starting a new record writes nothing. A player who changes nothing still has no stored
    // record.
    EXPECT_FALSE(eng::Prefs::HasKey(PlayerMan::PLAYER_KEY));

    man().SetRated();
    // The full text pins the order of the members and the starting values. createDt is the pinned
    // clock, and consecutiveLoginDays and randomLevelId start at 1, not 0.
    EXPECT_EQ(
        Stored(),
        R"({"level":1,"diamonds":0,"rated":true,"guided":false,"currentSkinId":1,"interstitialAdCount":0,)"
        R"("rewardedAdCount":0,"createDt":1700000000000,"allSkinMap":{"SKIN":{"1":true},"EGG_SKIN":{"1":true}},)"
        R"("skinTimeMap":{},"currentSkinMap":{"SKIN":1,"EGG_SKIN":1},"currentKeyCount":0,"keyCollectedMap":{},)"
        R"("skinMap":{"1":true},"itemMap":{},"randomSkinCount":0,"skinGuided":false,"lastLoginDay":0,)"
        R"("consecutiveLoginDays":1,"lastClaimDailyBonusDay":0,"mysteryBoxProgress":0,"clickedSkin":false,)"
        R"("upgradeCountMap":{},"skinPercent":0.0,"waitSkinId":0,"abTestGroup":{},"lastRandomLevelIds":[],)"
        R"("randomLevelId":1})");
}

TEST_F(PlayerRecordTest, OldRecordLoadsWithTheFixUpAndFreshValuesForWhatItLacks) {
    // Before skins were kept per kind; no createDt or randomLevelId; a member this build lacks.
    PlayerMan& m = Loaded(
        R"({"level":12,"diamonds":300,"currentSkinId":4,"skinMap":{"1":true,"4":true,"6":false},)"
        R"("abTestGroup":{"Box":"b","Speed":"a"},"retiredFeature":{"x":[1,2]},"upgradeCountMap":{"RewardCount":2,"3":1}})");
    const PlayerInfo& p = m.player;
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.diamonds, 300);
    EXPECT_EQ(p.currentSkinId, 1);
    // The single old choice, 4, becomes the EGG_SKIN choice. SKIN starts at 1, and currentSkinId
    // itself goes back to 1.
    EXPECT_EQ(p.currentSkinMap, (std::map<ItemType, int32_t>{{ItemType::SKIN, 1}, {ItemType::EGG_SKIN, 4}}));
    EXPECT_EQ(p.allSkinMap.at(ItemType::SKIN), (std::map<int32_t, bool>{{1, true}}));
    // The old skin list goes to EGG_SKIN with its false entries intact, so 6 stays on record as
    // not owned.
    EXPECT_EQ(p.allSkinMap.at(ItemType::EGG_SKIN),
              (std::map<int32_t, bool>{{1, true}, {4, true}, {6, false}}));
    // The record has no createDt, so it takes the time of loading.
    EXPECT_EQ(p.createDt, Now);
    EXPECT_EQ(p.randomLevelId, 1);
    EXPECT_EQ(p.consecutiveLoginDays, 1);
    EXPECT_EQ(m.GetGroup(ABTestType::Box), "b");
    EXPECT_EQ(m.GetGroup(ABTestType::Level), "a");
    EXPECT_EQ(m.GetUpgradeCount(UpgradeType::RewardCount), 2);
    // The key "3" is a number where a name would normally stand, and it is read as the enum value
    // 3.
    EXPECT_EQ(m.GetUpgradeCount(static_cast<UpgradeType>(3)), 1);
    // Loading neither reports nor saves.
    EXPECT_TRUE(tracked.empty());
    // The unknown member is still in the store because loading did not rewrite the text.
    EXPECT_NE(Stored().find("retiredFeature"), std::string::npos);
}

TEST_F(PlayerRecordTest, PerKindChoicesAreKeptAndTheOldSkinListStillMergesOnEveryLoad) {
    PlayerMan& m = Loaded(
        R"({"currentSkinId":5,"currentSkinMap":{"SKIN":3,"EGG_SKIN":2},"allSkinMap":{"SKIN":{"1":true,"3":true}},)"
        R"("skinMap":{"2":true}})");
    // The record has its own currentSkinMap, so the old choice of 5 is neither moved to EGG_SKIN
    // nor reset to 1.
    EXPECT_EQ(m.player.currentSkinId, 5);
    EXPECT_EQ(m.GetCurrentSkinId(ItemType::SKIN), 3);
    EXPECT_EQ(m.GetCurrentSkinId(ItemType::EGG_SKIN), 2);
    EXPECT_EQ(m.player.allSkinMap.at(ItemType::SKIN), (std::map<int32_t, bool>{{1, true}, {3, true}}));
    // Skin 2 comes from the old skinMap, which is merged even though the record already has an
    // allSkinMap. Skin 1 is present although the text never lists it for this kind.
    EXPECT_EQ(m.player.allSkinMap.at(ItemType::EGG_SKIN), (std::map<int32_t, bool>{{1, true}, {2, true}}));
}

TEST_F(PlayerRecordTest, UnreadableTextIsKeptAsideLoggedAndANewRecordStarts) {
    // The first two do not parse. The other three are valid JSON but not objects, and they are
    // treated the same way.
    const char* bad[] = {"{\"level\":7,", "not json", "[1,2,3]", "null", "42"};
    int64_t clock = Now;
    for (const char* text : bad) {
        man().inited = false;  // as at the start of a run
        // Each round runs one second later than the one before, so no two damaged records are
        // loaded at the same moment.
        game::Utils::SetClockForTests(clock += 1000);
        log.Clear();
        tracked.clear();
        PlayerMan& m = Loaded(text);
        EXPECT_EQ(NewestBackup(), text);
        EXPECT_TRUE(log.Contains("kept it under \"kestrel_loom_player_key_corrupt_")) << text;
        // No record was ever read in full to play on from.
        EXPECT_TRUE(log.Contains("and started a new record")) << text;
        EXPECT_EQ(m.player.level, 1) << text;
        EXPECT_TRUE(m.HasSkin(1, ItemType::SKIN)) << text;
        // A damaged record is not a first run, so "Memory" is not reported although the player
        // starts again at level 1.
        EXPECT_TRUE(tracked.empty()) << text;
        // The damaged text stays in place until the new record is first saved.
        EXPECT_EQ(Stored(), text);
        // This save replaces the damaged text with a readable record. The copy made while loading
        // is then the only place the original remains.
        m.SetRated();
        std::string error;
        EXPECT_TRUE(PlayerInfoJson::FromText(Stored(), error).has_value()) << error;
        EXPECT_EQ(NewestBackup(), text);
    }
}

TEST_F(PlayerRecordTest, MemberOfTheWrongKindKeepsItsFreshValueIsNamedAndTheOriginalIsKept) {
    // Three members are unusable and two are good. 12.5 fails for createDt because it has a
    // fraction, and "seven" fails because the string does not spell a number.
    const std::string text =
        R"({"level":"seven","diamonds":55,"createDt":12.5,"itemMap":{"DIAMOND":"x"},"waitSkinId":3})";
    PlayerMan& m = Loaded(text);
    EXPECT_EQ(m.player.level, 1);
    EXPECT_EQ(m.player.diamonds, 55);
    EXPECT_EQ(m.player.createDt, Now);
    // Losing its only entry leaves itemMap empty, and the members around it still load.
    EXPECT_TRUE(m.player.itemMap.empty());
    EXPECT_EQ(m.player.waitSkinId, 3);
    EXPECT_TRUE(log.Contains("level: \"seven\" is not a 32-bit integer"));
    EXPECT_TRUE(log.Contains("createDt: 12.5 is not a 64-bit integer"));
    EXPECT_TRUE(log.Contains("itemMap.DIAMOND: \"x\" is not a 32-bit integer"));
    EXPECT_EQ(NewestBackup(), text);
}

TEST(PlayerInfoJson, EveryMemberSurvivesARoundTrip) {
    // Each member gets a value different from its default, so one that is not written or not read
    // back shows up as a mismatch.
    PlayerInfo p = PlayerInfo::CreateDefault();
    p.level = 41;
    p.diamonds = -700;
    p.rated = true;
    p.guided = true;
    p.currentSkinId = 3;
    p.interstitialAdCount = 9;
    p.rewardedAdCount = 4;
    // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992.
    p.createDt = 9007199254740993;  // beyond a double's exact integers
    p.allSkinMap[ItemType::SKIN] = {{1, true}, {2, false}, {10, true}};
    p.skinTimeMap[ItemType::EGG_SKIN] = {{5, 1700043200000}};
    p.currentSkinMap = {{ItemType::SKIN, 10}, {ItemType::EGG_SKIN, 5}};
    p.currentKeyCount = 3;
    p.keyCollectedMap = {{4, true}, {12, false}};
    p.skinMap = {{1, true}, {7, true}};
    p.itemMap = {{ItemType::DIAMOND, 2}, {ItemType::BOMB, 1}};
    p.randomSkinCount = 2;
    p.skinGuided = true;
    p.lastLoginDay = 19675;
    p.consecutiveLoginDays = 6;
    p.lastClaimDailyBonusDay = 19674;
    p.mysteryBoxProgress = 8;
    p.clickedSkin = true;
    // The value 2 has no name to be written under, so its key is the number itself, "2".
    p.upgradeCountMap = {{UpgradeType::RewardCount, 3}, {static_cast<UpgradeType>(2), 1}};
    p.skinPercent = 0.9f;
    p.waitSkinId = 7;
    p.abTestGroup = {{ABTestType::Box, "b"}, {ABTestType::Speed, "a"}};
    p.lastRandomLevelIds = {38, 39, 40};
    p.randomLevelId = 17;

    const std::string text = PlayerInfoJson::ToText(p);
    EXPECT_NE(text.find(R"("skinPercent":0.9,)"), std::string::npos);
    EXPECT_NE(text.find(R"("abTestGroup":{"Box":"b","Speed":"a"})"), std::string::npos);
    EXPECT_NE(text.find(R"("upgradeCountMap":{"RewardCount":3,"2":1})"), std::string::npos);
    EXPECT_NE(text.find(R"("itemMap":{"DIAMOND":2,"BOMB":1})"), std::string::npos);

    std::string error;
    auto back = PlayerInfoJson::FromText(text, error);
    ASSERT_TRUE(back.has_value());
    // The flag says that the text held its own currentSkinMap, which is what separates it from an
    // older record.
    EXPECT_TRUE(back->currentSkinMapStored);
    const PlayerInfo& q = back->info;
    EXPECT_EQ(q.level, p.level);
    EXPECT_EQ(q.diamonds, p.diamonds);
    EXPECT_EQ(q.rated, p.rated);
    EXPECT_EQ(q.guided, p.guided);
    EXPECT_EQ(q.currentSkinId, p.currentSkinId);
    EXPECT_EQ(q.interstitialAdCount, p.interstitialAdCount);
    EXPECT_EQ(q.rewardedAdCount, p.rewardedAdCount);
    EXPECT_EQ(q.createDt, p.createDt);
    EXPECT_EQ(q.allSkinMap, p.allSkinMap);
    EXPECT_EQ(q.skinTimeMap, p.skinTimeMap);
    EXPECT_EQ(q.currentSkinMap, p.currentSkinMap);
    EXPECT_EQ(q.currentKeyCount, p.currentKeyCount);
    EXPECT_EQ(q.keyCollectedMap, p.keyCollectedMap);
    EXPECT_EQ(q.skinMap, p.skinMap);
    EXPECT_EQ(q.itemMap, p.itemMap);
    EXPECT_EQ(q.randomSkinCount, p.randomSkinCount);
    EXPECT_EQ(q.skinGuided, p.skinGuided);
    EXPECT_EQ(q.lastLoginDay, p.lastLoginDay);
    EXPECT_EQ(q.consecutiveLoginDays, p.consecutiveLoginDays);
    EXPECT_EQ(q.lastClaimDailyBonusDay, p.lastClaimDailyBonusDay);
    EXPECT_EQ(q.mysteryBoxProgress, p.mysteryBoxProgress);
    EXPECT_EQ(q.clickedSkin, p.clickedSkin);
    EXPECT_EQ(q.upgradeCountMap, p.upgradeCountMap);
    EXPECT_EQ(q.skinPercent, p.skinPercent);
    EXPECT_EQ(q.waitSkinId, p.waitSkinId);
    EXPECT_EQ(q.abTestGroup, p.abTestGroup);
    EXPECT_EQ(q.lastRandomLevelIds, p.lastRandomLevelIds);
    EXPECT_EQ(q.randomLevelId, p.randomLevelId);
    // Writing the loaded record again must give identical text, which also covers anything the
    // comparisons above leave out.
    EXPECT_EQ(PlayerInfoJson::ToText(q), text);
}

// JSON numbers are dumped as doubles, and 0.9f simply widened would come out as
// 0.8999999761581421. FloatForJson must return the double whose text is the short decimal instead.
TEST(PlayerInfoJson, FloatIsWrittenAsItsShortestDecimalWithAPoint) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.1f + 0.2f and 0.1f * 3.0f both round to the float nearest 0.3, so they share its text. A
    // third needs eight digits to be told from its neighbours.
    const Case cases[] = {
        {0.0f, "0.0"},
        {0.9f, "0.9"},
        {1.0f, "1.0"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {0.25f, "0.25"},
        {0.97f, "0.97"},
        {-0.5f, "-0.5"},
        {16777216.0f, "16777216.0"},
        {0.1f * 3.0f, "0.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nlohmann::json(PlayerInfoJson::FloatForJson(c.value)).dump(), c.text) << c.value;
        // And it reads back as the very same float.
        EXPECT_EQ(static_cast<float>(PlayerInfoJson::FloatForJson(c.value)), c.value);
    }
}

}  // namespace
