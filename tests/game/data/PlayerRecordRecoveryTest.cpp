/*
 * Puts damaged or odd player records in the store, loads them as a new run would, and checks what
 * is salvaged, what is logged and which copy of the original is kept. Text damage goes in through
 * the fixture's Store or Loaded, while values of another SQLite type need StoreRaw, which bypasses
 * the preferences API. Restart stands in for a new process by making the same manager load again.
 * The last test feeds in counters already at their limits and changes them once more.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "PlayerFixture.h"
#include "game/data/player/PlayerInfoJson.h"

namespace {

using game::ABTestType;
using game::ItemType;
using game::PlayerMan;

// Damaged records as a phone leaves them: each is put in place in the store file before the
// record is loaded, as at the start of a run.
class PlayerRecordRecoveryTest : public test::PlayerFixture {
  protected:
    // Writes the record's value straight into the store file, with whatever type bind gives it.
    void StoreRaw(const std::function<void(sqlite3_stmt*)>& bind) {
        // The store is closed while a second connection writes to its file, and opened again at
        // the end so that later reads see the new value.
        eng::Prefs::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.File(eng::Prefs::FileName).c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(stmt, 1, PlayerMan::PLAYER_KEY.c_str(), -1, SQLITE_TRANSIENT);
        // The callback must bind parameter 2. Its choice of bind function decides the type SQLite
        // stores.
        bind(stmt);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    }

    // A new run: the record is loaded again from what is stored now.
    PlayerMan& Restart(int64_t clock) {
        game::Utils::SetClockForTests(clock);
        // The manager is the same object throughout, so clearing inited is what makes InitData
        // read the store again.
        man().inited = false;
        man().InitData();
        return man();
    }
};

TEST_F(PlayerRecordRecoveryTest, RecordStoredAsABlobOfTextLoadsAndOtherTypesAreKeptAsideNotTakenForNoRecord) {
    const std::string record = R"({"level":12,"diamonds":345})";
    // The text is valid but stored with the BLOB type. It must load like any record, with no copy
    // kept and no first-run report.
    StoreRaw([&](sqlite3_stmt* s) {
        sqlite3_bind_blob(s, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    });
    PlayerMan& m = Restart(Now);
    EXPECT_EQ(m.player.level, 12);
    EXPECT_EQ(m.player.diamonds, 345);
    EXPECT_TRUE(tracked.empty());
    EXPECT_TRUE(Backups().empty());

    using Kind = eng::Preferences::StoredValue::Kind;
    // The bytes 0xFF and 0xFE never occur in UTF-8, so this blob cannot pass for text even though
    // readable JSON follows them.
    const std::string notText = "\xff\xfe{\"level\":12}";
    const std::map<Kind, std::function<void(sqlite3_stmt*)>> others = {
        {Kind::Blob,
         [&](sqlite3_stmt* s) {
             sqlite3_bind_blob(s, 2, notText.data(), static_cast<int>(notText.size()), SQLITE_TRANSIENT);
         }},
        {Kind::Integer, [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, 12); }},
        {Kind::Real, [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 12.5); }},
        {Kind::Null, [](sqlite3_stmt* s) { sqlite3_bind_null(s, 2); }},
    };
    int64_t clock = Now;
    for (const auto& [kind, bind] : others) {
        StoreRaw(bind);
        // The log and the reports are emptied each round, so a message from the previous kind
        // cannot satisfy the checks for this one.
        log.Clear();
        tracked.clear();
        PlayerMan& again = Restart(clock += 1000);
        // Played on from the blob of text, the last record read in full.
        EXPECT_EQ(again.player.level, 12);
        // Not a first run: no "Memory" event, and the value is kept aside, type and all.
        EXPECT_TRUE(tracked.empty());
        EXPECT_TRUE(log.Contains("the stored player record is not text"));
        EXPECT_TRUE(log.Contains("played on from the last record read in full"));
        ASSERT_FALSE(Backups().empty());
        const eng::Preferences::StoredValue kept = eng::Prefs::GetStored(Backups().back());
        EXPECT_EQ(kept.kind, kind);
        EXPECT_EQ(kept.bytes, eng::Prefs::GetStored(PlayerMan::PLAYER_KEY).bytes);
        // This save puts a proper text record under the player key. The copy made before it must
        // keep its original type.
        again.SetRated();
        EXPECT_EQ(eng::Prefs::GetStored(Backups().back()).kind, kind);
    }
}

TEST_F(PlayerRecordRecoveryTest, ValuesOfAnotherSpellingAreReadAndOnlyTheBadEntryOfAMapIsDropped) {
    // Mixes values that can still be read, such as 12.0, "345" and the key "01", with ones that
    // cannot: a number too large, unknown names and a word in a list of numbers.
    const std::string text =
        R"({"level":12.0,"diamonds":"345","rewardedAdCount":5000000000,"interstitialAdCount":"7",)"
        R"("allSkinMap":{"SKIN":{"1":true,"5":true},"EGG_SKIN":{"1":true,"2":true},"HAT":{"1":true}},)"
        R"("currentSkinMap":{"SKIN":5,"EGG_SKIN":2,"HAT":3},"abTestGroup":{"Box":"b","Colour":"x"},)"
        R"("keyCollectedMap":{"01":true,"7":true,"x":true},"lastRandomLevelIds":[4,"five",6],"skinPercent":"0.5"})";
    PlayerMan& m = Loaded(text);
    EXPECT_EQ(m.player.level, 12);
    EXPECT_EQ(m.player.diamonds, 345);
    EXPECT_EQ(m.player.interstitialAdCount, 7);
    // 5000000000 is above the 32-bit limit of 2147483647. The member keeps its fresh 0 and is not
    // cut down to the low 32 bits, which would give 705032704.
    EXPECT_EQ(m.player.rewardedAdCount, 0);
    EXPECT_TRUE(m.HasSkin(5, ItemType::SKIN));
    EXPECT_TRUE(m.HasSkin(2, ItemType::EGG_SKIN));
    EXPECT_EQ(m.GetCurrentSkinId(ItemType::SKIN), 5);
    EXPECT_EQ(m.GetCurrentSkinId(ItemType::EGG_SKIN), 2);
    EXPECT_EQ(m.GetGroup(ABTestType::Box), "b");
    EXPECT_TRUE(m.IsKeyColledted(1));
    EXPECT_TRUE(m.IsKeyColledted(7));
    // The bad element is left out and the list closes up, while the log names it by its place in
    // the stored list, [1].
    EXPECT_EQ(m.player.lastRandomLevelIds, (std::vector<int32_t>{4, 6}));
    EXPECT_FLOAT_EQ(m.player.skinPercent, 0.5f);

    // A record that was only partly readable also counts as damaged, so its whole text is kept.
    EXPECT_EQ(NewestBackup(), text);
    for (const char* dropped :
         {"rewardedAdCount: 5000000000", "allSkinMap.HAT: unknown key", "currentSkinMap.HAT",
          "abTestGroup.Colour", "keyCollectedMap.x", "lastRandomLevelIds[1]"}) {
        EXPECT_TRUE(log.Contains(dropped)) << dropped;
    }
    // The next save keeps what was read, and the original stays beside it.
    m.SetRated();
    std::string error;
    auto saved = game::PlayerInfoJson::FromText(Stored(), error);
    ASSERT_TRUE(saved);
    // Nothing is dropped on reading the new save, so the damage does not carry over into it.
    EXPECT_TRUE(saved->dropped.Empty());
    EXPECT_EQ(saved->info.level, 12);
    EXPECT_EQ(saved->info.currentSkinMap.at(ItemType::SKIN), 5);
    EXPECT_EQ(NewestBackup(), text);
}

TEST_F(PlayerRecordRecoveryTest, ChoiceLostToABadEntryFallsBackToSkinOne) {
    // Only the SKIN choice is unreadable. It falls back to 1 while its neighbour in the same map
    // keeps 4.
    PlayerMan& m = Loaded(R"({"level":3,"currentSkinMap":{"SKIN":"x","EGG_SKIN":4}})");
    EXPECT_EQ(m.GetCurrentSkinId(ItemType::SKIN), 1);
    EXPECT_EQ(m.GetCurrentSkinId(ItemType::EGG_SKIN), 4);
    EXPECT_FALSE(log.Contains("no chosen skin"));
}

TEST_F(PlayerRecordRecoveryTest, EveryDamagedRecordIsKeptUpToTheLastFiveAndARepeatIsKeptOnce) {
    int64_t clock = Now;
    std::vector<std::string> texts;
    for (int i = 1; i <= 7; ++i) {
        // Each text breaks off after the comma, as in {"level":1, so it does not parse, and the
        // number tells the copies apart.
        texts.push_back("{\"level\":" + std::to_string(i) + ",");
        Store(texts.back());
        Restart(clock += 1000);
        // The same damage seen at the next start, before any save, is no new copy.
        Restart(clock += 1000);
    }
    const std::vector<std::string> keys = Backups();
    ASSERT_EQ(keys.size(), 5u);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Seven records with room for five leaves levels 3 to 7. Keys run oldest first, so keys[0]
        // goes with texts[2].
        EXPECT_EQ(eng::Prefs::GetString(keys[i], ""), texts[i + 2]);
        EXPECT_TRUE(keys[i].starts_with(PlayerMan::PLAYER_KEY + "_corrupt_")) << keys[i];
    }
}

// Values a record can hold but the game cannot play with: each is brought into range, and the
// original is kept as for any other damage.
TEST_F(PlayerRecordRecoveryTest, ValuesTheGameCannotPlayWithAreBroughtIntoRangeAndTheOriginalIsKept) {
    // The logged member is a fragment of the expected message, and it must appear exactly once per
    // load.
    struct Case {
        const char* stored;
        int32_t level;
        float skinPercent;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"level":0,"diamonds":9})", 1, 0.0f,
         "level: 0 cannot be played, so the player starts from level 1"},
        {R"({"level":-5,"diamonds":9})", 1, 0.0f, "level: -5 cannot be played"},
        // The result view shows the progress as it stands: not -480%, nor 300%.
        {R"({"level":4,"diamonds":9,"skinPercent":-4.8})", 4, 0.0f,
         "skinPercent: -4.8 is not between 0 and 1, so it reads as 0.0"},
        {R"({"level":4,"diamonds":9,"skinPercent":3})", 4, 1.0f, "skinPercent: 3.0 is not between 0 and 1"},
    };
    int64_t clock = Now;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        Store(c.stored);
        PlayerMan& m = Restart(clock += 1000);
        EXPECT_EQ(m.player.level, c.level);
        // An exact comparison works here because the expected values, 0 and 1, are exact as
        // floats.
        EXPECT_EQ(m.player.skinPercent, c.skinPercent);
        // The rest of the record survives when one member is brought into range.
        EXPECT_EQ(m.player.diamonds, 9);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(NewestBackup(), c.stored);
    }
}

TEST_F(PlayerRecordRecoveryTest, StoredCountersStopAtTheTopInsteadOfWrapping) {
    const std::string max = std::to_string(INT_MAX);
    // The counters start at INT_MAX, except currentKeyCount, which starts at INT_MIN because it is
    // the one that will be lowered.
    PlayerMan& m =
        Loaded("{\"diamonds\":" + max + ",\"interstitialAdCount\":" + max + ",\"rewardedAdCount\":" + max +
               ",\"randomSkinCount\":" + max + ",\"consecutiveLoginDays\":" + max +
               ",\"currentKeyCount\":" + std::to_string(INT_MIN) + ",\"itemMap\":{\"DIAMOND\":" + max +
               "},\"upgradeCountMap\":{\"RewardCount\":" + max + "}}");
    // One more step in plain int arithmetic would overflow, which is undefined in C++. Each call
    // must leave its counter where it was.
    m.AddDiamonds(10, "pass", "", 0, false);
    m.AddInterstitialAdCount();
    m.AddRewardedAdCount();
    m.AddRandomSkinCount();
    // Claiming the bonus also raises consecutiveLoginDays, so that counter is tested through this
    // call.
    m.SetLastClaimDailyBonusDay(3);
    m.ReduceCurrentKeyCount();
    m.AddItem(ItemType::DIAMOND, 5);
    m.AddUpgradeCount(game::UpgradeType::RewardCount);
    EXPECT_EQ(m.player.diamonds, INT_MAX);
    EXPECT_EQ(m.player.interstitialAdCount, INT_MAX);
    EXPECT_EQ(m.player.rewardedAdCount, INT_MAX);
    EXPECT_EQ(m.player.randomSkinCount, INT_MAX);
    EXPECT_EQ(m.player.consecutiveLoginDays, INT_MAX);
    EXPECT_EQ(m.player.currentKeyCount, INT_MIN);
    EXPECT_EQ(m.player.itemMap.at(ItemType::DIAMOND), INT_MAX);
    EXPECT_EQ(m.GetUpgradeCount(game::UpgradeType::RewardCount), INT_MAX);
}

}  // namespace
