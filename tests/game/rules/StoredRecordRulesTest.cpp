#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/data/player/PlayerInfoJson.h"

namespace {

// The rules working on damaged or extreme records, each put in place before the record is loaded.
class StoredRecordRulesTest : public test::RulesFixture {
  protected:
    // A new run on the given stored text.
    void StartWith(const std::string& text) {
        eng::Prefs::SetString(game::PlayerMan::PLAYER_KEY, text);
        player().inited = false;
        player().InitData();
    }
};

TEST_F(StoredRecordRulesTest, StoredRandomLevelWithoutATemplateIsDrawnAgain) {
    // 60 authored levels once; an update left 40.
    StartWith(R"({"level":45,"randomLevelId":60,"lastRandomLevelIds":[58,59,60]})");
    const int32_t shown = rules().GetCurrentRandomLevel();
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, 40);
    EXPECT_EQ(player().player.randomLevelId, shown);
    EXPECT_TRUE(StoredHas("\"randomLevelId\":" + std::to_string(shown) + "}"));
    EXPECT_TRUE(log.Contains("stored random level 60 is not an authored level"));
    // An authored one is kept as it is.
    EXPECT_EQ(rules().GetCurrentRandomLevel(), shown);
}

TEST_F(StoredRecordRulesTest, WinAndSkipAtTheTopLevelStayThere) {
    StartWith("{\"level\":" + std::to_string(INT_MAX) + "}");
    rules().OnGameWin();
    EXPECT_EQ(player().GetLevel(), INT_MAX);
    rules().SkipLevel();
    EXPECT_EQ(player().GetLevel(), INT_MAX);
    EXPECT_GE(player().player.randomLevelId, 2);
}

TEST_F(StoredRecordRulesTest, HugeRecentListIsTrimmedInOneStep) {
    std::string list;
    constexpr int Count = 1000000;
    for (int i = 0; i < Count; ++i) list += (i ? "," : "") + std::to_string(2 + i % 30);
    StartWith(R"({"level":45,"lastRandomLevelIds":[)" + list + "]}");
    ASSERT_EQ(player().player.lastRandomLevelIds.size(), static_cast<size_t>(Count));
    const auto start = std::chrono::steady_clock::now();
    rules().OnGameWin();
    // A hang guard, far above the few milliseconds this takes: dropping the head one entry at a
    // time took the start 40 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const std::vector<int32_t>& recent = player().player.lastRandomLevelIds;
    ASSERT_EQ(recent.size(), 3u);
    // The last two of the stored list, then the new draw.
    EXPECT_EQ(recent[0], 2 + (Count - 2) % 30);
    EXPECT_EQ(recent[1], 2 + (Count - 1) % 30);
}

TEST_F(StoredRecordRulesTest, RemoteValueThatIsNoGroupNameStaysOutOfTheRecord) {
    sdk->SetIntResult("isRemoteConfigReady", 1);
    const std::string longest(game::GameMan::MaxGroupNameBytes, 'g');
    sdk->remoteValues = {
        {"box_group", std::string(10 * 1024 * 1024, 'b')}, {"audio_group", "b\n"}, {"speed_group", longest}};
    rules().RegisterRemoteConfig();
    EXPECT_EQ(rules().GetGroup(game::ABTestType::Box), "a");
    EXPECT_EQ(rules().GetGroup(game::ABTestType::Audio), "a");
    EXPECT_EQ(rules().GetGroup(game::ABTestType::Speed), longest);
    EXPECT_LT(Stored().size(), 2048u);
    EXPECT_TRUE(log.Contains("ignored the remote value of \"box_group\" (10485760 bytes)"));
    EXPECT_TRUE(log.Contains("ignored the remote value of \"audio_group\" (2 bytes)"));
}

}  // namespace
