// The cross-app record: its exact stored form, counting across runs and what an unreadable
// text leaves behind.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/data/reset/ClearPlayerPreb.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test {
namespace {

class AppPlayerManTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(eng::Prefs::Open(dir.Path())); }
    void TearDown() override {
        sceneService.reset();
        scene.reset();
        eng::Prefs::Close();
    }

    // A run of the app: a new scene holds a new manager, which reads what the last run stored.
    game::AppPlayerMan& NewRun() {
        sceneService.reset();
        scene = std::make_unique<eng::Scene>();
        sceneService = std::make_unique<eng::ServiceScope<eng::Scene>>(*scene);
        game::AppPlayerMan* man = game::AppPlayerMan::Instance();
        man->InitData();
        return *man;
    }
    static std::string Stored() { return eng::Prefs::GetString(game::AppPlayerMan::PLAYER_KEY, ""); }

    TempDir dir;
    std::unique_ptr<eng::Scene> scene;
    std::unique_ptr<eng::ServiceScope<eng::Scene>> sceneService;
};

TEST_F(AppPlayerManTest, EntriesAreCountedAcrossRunsInTheStoredForm) {
    game::AppPlayerMan& first = NewRun();
    EXPECT_EQ(Stored(), "") << "loading saves nothing";
    first.SetPlayed(game::AppName::Tavrin);
    EXPECT_EQ(Stored(), R"({"playCount":{"Tavrin":1},"latestPlayApp":22})");

    game::AppPlayerMan& second = NewRun();
    second.SetPlayed(game::AppName::Tavrin);
    EXPECT_EQ(Stored(), R"({"playCount":{"Tavrin":2},"latestPlayApp":22})");
    second.SetPlayed(game::AppName::Marble);
    EXPECT_EQ(Stored(), R"({"playCount":{"Marble":1,"Tavrin":2},"latestPlayApp":0})");

    // None is no app: nothing changes and nothing is written.
    eng::Prefs::DeleteKey(game::AppPlayerMan::PLAYER_KEY);
    second.SetPlayed(game::AppName::None);
    EXPECT_EQ(Stored(), "");
}

TEST_F(AppPlayerManTest, ARecordThatCannotBeReadIsKeptAsideAndLogged) {
    const char* texts[] = {"{\"playCount\":", "[1,2]", "\"Tavrin\""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        eng::Prefs::DeleteAll();
        eng::Prefs::SetString(game::AppPlayerMan::PLAYER_KEY, text);
        LogCapture log;
        game::AppPlayerMan& man = NewRun();
        EXPECT_EQ(log.Count("cross-app record cannot be read"), 1);
        EXPECT_EQ(eng::Prefs::GetString(game::AppPlayerMan::CorruptBackupKey, ""), text);
        EXPECT_TRUE(man.player.playCount.empty());
        EXPECT_EQ(man.player.latestPlayApp, game::AppName::None);
        man.SetPlayed(game::AppName::Tavrin);
        EXPECT_EQ(Stored(), R"({"playCount":{"Tavrin":1},"latestPlayApp":22})");
    }
}

TEST_F(AppPlayerManTest, MembersItCannotUseAreSkippedAndTheRestKept) {
    eng::Prefs::SetString(game::AppPlayerMan::PLAYER_KEY,
                          R"({"playCount":{"Tavrin":4,"Zeppelin":2,"Marble":"x"},"extra":true})");
    LogCapture log;
    game::AppPlayerMan& man = NewRun();
    EXPECT_EQ(man.player.playCount, (std::map<game::AppName, int32_t>{{game::AppName::Tavrin, 4}}));
    EXPECT_EQ(man.player.latestPlayApp, game::AppName::None) << "missing members keep the new record's value";
    EXPECT_TRUE(log.Contains("Zeppelin"));
    EXPECT_TRUE(log.Contains("\"Marble\" is not a whole number"));
}

// Clearing everything must also clear what this run holds, or the next save brings it back.
TEST_F(AppPlayerManTest, ClearingAllDataStartsBothRecordsOver) {
    game::AppPlayerMan& apps = NewRun();
    apps.SetPlayed(game::AppName::Tavrin);
    apps.SetPlayed(game::AppName::Tavrin);
    game::PlayerMan* players = game::PlayerMan::Instance();
    players->InitData();
    players->ForceSetLevel(9);
    players->AddDiamonds(700, "pass", "", 0, false);
    eng::Prefs::SetInt("music_on", 0);

    ASSERT_TRUE(game::ClearPlayerPreb::ClearAll());
    EXPECT_FALSE(eng::Prefs::HasKey("music_on"));
    EXPECT_FALSE(eng::Prefs::HasKey(game::PlayerMan::PLAYER_KEY));
    players->SetLevel(2);
    apps.SetPlayed(game::AppName::Tavrin);
    const auto record = nlohmann::json::parse(eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, ""));
    EXPECT_EQ(record["level"], 2);
    EXPECT_EQ(record["diamonds"], 0);
    EXPECT_EQ(Stored(), R"({"playCount":{"Tavrin":1},"latestPlayApp":22})");
}

}  // namespace
}  // namespace test
