// The cross-app record: its exact stored form, counting across runs, and what an unreadable or
// damaged text leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/backup/RecordBackup.h"
#include "game/data/player/PlayerMan.h"
#include "game/data/reset/ClearPlayerPreb.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test {
namespace {

class AppPlayerManTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prefs.Make();
        ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    }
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
    static std::vector<std::string> Backups() {
        return game::RecordBackup::Copies(game::AppPlayerMan::PLAYER_KEY);
    }

    TempDir dir;
    // The store an engine run would install, the test's own; closed before the folder goes.
    ::test::InstalledService<eng::Preferences> prefs;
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
        ASSERT_EQ(Backups().size(), 1u);
        EXPECT_EQ(eng::Prefs::GetString(Backups()[0], ""), text);
        EXPECT_TRUE(log.Contains(Backups()[0]));
        EXPECT_TRUE(man.player.playCount.empty());
        EXPECT_EQ(man.player.latestPlayApp, game::AppName::None);
        man.SetPlayed(game::AppName::Tavrin);
        EXPECT_EQ(Stored(), R"({"playCount":{"Tavrin":1},"latestPlayApp":22})");
    }

    // A value that is not text at all is kept as it is.
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt(game::AppPlayerMan::PLAYER_KEY, 22);
    LogCapture log;
    NewRun();
    EXPECT_TRUE(log.Contains("cross-app record is not text"));
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_EQ(eng::Prefs::GetInt(Backups()[0], 0), 22);
}

// A damaged record loses only what is bad; what is left is read, the original is kept aside,
// and the log names what was left out.
TEST_F(AppPlayerManTest, ADamagedRecordKeepsWhatCanBeRead) {
    struct Case {
        const char* stored;
        const char* survives;  // the record saved after one more entry into Tavrin
        const char* logged;    // in the line about what was left out; null when nothing was
    };
    const Case cases[] = {
        // Spelled differently but beyond doubt: nothing is lost, nothing is kept aside.
        {R"({"playCount":{"Tavrin":12.0},"latestPlayApp":"22"})",
         R"({"playCount":{"Tavrin":13},"latestPlayApp":22})", nullptr},
        {R"({"playCount":{"Tavrin":"4","Marble":1e1},"latestPlayApp":0.0})",
         R"({"playCount":{"Marble":10,"Tavrin":5},"latestPlayApp":22})", nullptr},
        // One bad entry costs that entry alone, not its neighbours.
        {R"({"playCount":{"Tavrin":4,"Zeppelin":2,"Marble":"x","Kite":3},"latestPlayApp":11})",
         R"({"playCount":{"Kite":3,"Tavrin":5},"latestPlayApp":22})", "playCount.Zeppelin: unknown key"},
        {R"({"playCount":{"Tavrin":4,"Marble":"x"}})", R"({"playCount":{"Tavrin":5},"latestPlayApp":22})",
         "playCount.Marble: \"x\" is not a 32-bit integer"},
        {R"({"playCount":{"Tavrin":4,"None":7,"Kite":4294967296,"Hive":2.5}})",
         R"({"playCount":{"Tavrin":5},"latestPlayApp":22})",
         "playCount.Kite: 4294967296 is not a 32-bit integer"},
        // A member of the wrong kind keeps the new record's value; the rest is read.
        {R"({"playCount":[1],"latestPlayApp":0})", R"({"playCount":{"Tavrin":1},"latestPlayApp":22})",
         "playCount: is [1], not an object"},
        {R"({"playCount":{"Tavrin":2},"latestPlayApp":99})",
         R"({"playCount":{"Tavrin":3},"latestPlayApp":22})", "latestPlayApp: 99 is no app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        eng::Prefs::DeleteAll();
        eng::Prefs::SetString(game::AppPlayerMan::PLAYER_KEY, c.stored);
        LogCapture log;
        game::AppPlayerMan& man = NewRun();
        if (c.logged) {
            EXPECT_EQ(log.Count("cross-app record had values that cannot be read"), 1);
            EXPECT_TRUE(log.Contains(c.logged));
            ASSERT_EQ(Backups().size(), 1u);
            EXPECT_EQ(eng::Prefs::GetString(Backups()[0], ""), c.stored);
            EXPECT_TRUE(log.Contains(Backups()[0]));
        } else {
            EXPECT_EQ(log.Count("cannot be read"), 0);
            EXPECT_TRUE(Backups().empty());
        }
        EXPECT_EQ(Stored(), c.stored) << "loading saves nothing";
        man.SetPlayed(game::AppName::Tavrin);
        EXPECT_EQ(Stored(), c.survives);
    }
}

// Counted on for years, the count stops at the top instead of wrapping round to a negative one.
TEST_F(AppPlayerManTest, ThePlayCountStopsAtTheTop) {
    eng::Prefs::SetString(game::AppPlayerMan::PLAYER_KEY,
                          R"({"playCount":{"Tavrin":2147483646},"latestPlayApp":22})");
    game::AppPlayerMan& man = NewRun();
    man.SetPlayed(game::AppName::Tavrin);
    man.SetPlayed(game::AppName::Tavrin);
    EXPECT_EQ(Stored(), R"({"playCount":{"Tavrin":2147483647},"latestPlayApp":22})");
}

// Each damaged start keeps its own copy, the last few of them, so a later bad write never
// replaces the first.
TEST_F(AppPlayerManTest, BackupsOfEarlierDamageAreNotOverwritten) {
    for (int run = 0; run < 7; ++run) {
        eng::Prefs::SetString(game::AppPlayerMan::PLAYER_KEY,
                              R"({"playCount":{"Tavrin":)" + std::to_string(run) + R"(,"Zeppelin":1}})");
        NewRun();
    }
    const std::vector<std::string> copies = Backups();
    ASSERT_EQ(copies.size(), game::RecordBackup::KeptCopies);
    // The key a tester looks under, as the README names it.
    for (const std::string& copy : copies) EXPECT_EQ(copy.rfind("app_player_key_corrupt_", 0), 0u) << copy;
    EXPECT_EQ(eng::Prefs::GetString(copies.front(), ""), R"({"playCount":{"Tavrin":2,"Zeppelin":1}})");
    EXPECT_EQ(eng::Prefs::GetString(copies.back(), ""), R"({"playCount":{"Tavrin":6,"Zeppelin":1}})");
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
