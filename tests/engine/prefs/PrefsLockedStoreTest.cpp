// Another process holds the store's lock while the game runs: no frame waits for it, the
// session's values stay readable, and every change lands, last value first, once it lets go.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"
#include "tests/support/LockingProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame may take this long on a busy build machine; the old wait for the lock took 2 s a save.
constexpr int64_t FrameLimitMs = 250;
constexpr const char* Key = "kestrel_loom_player_key";

std::string Record(int level) {
    return "{\"level\":" + std::to_string(level) + "}";
}

// What another connection reads from the file now: none when the key is missing.
std::optional<std::string> FileValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* find = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &find, nullptr);
        sqlite3_bind_text(find, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(find) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(find, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(find);
    }
    sqlite3_close(db);
    return value;
}

// Saves the record with the next level every frame, as a game that saves on every change would.
struct SavesEveryFrame : eng::Component {
    int level = 12;
    void Update() override { eng::Prefs::SetString(Key, Record(++level)); }
};

struct LockCase {
    const char* name;
    const char* journal;  // the store's journal mode when the run starts
    const char* lockSql;
    bool lockedAtStart;  // before the run opens the store, or once it plays
};
void PrintTo(const LockCase& lockCase, std::ostream* out) {
    *out << lockCase.name;
}

class PrefsLockedStore : public testing::TestWithParam<LockCase> {
  protected:
    // The level-12 record and two switches, in a store closed cleanly in the given journal mode.
    void SetUp() override {
        path = dir.File(eng::Prefs::FileName);
        {
            eng::Preferences store;
            ASSERT_TRUE(store.Open(path));
            ASSERT_TRUE(store.SetString(Key, Record(12)));
            ASSERT_TRUE(store.SetInt("music_on", 1));
            ASSERT_TRUE(store.SetInt("gone", 1));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string mode = std::string("PRAGMA journal_mode = ") + GetParam().journal;
        EXPECT_EQ(sqlite3_exec(db, mode.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    test::TempDir dir;
    std::string path;
};

TEST_P(PrefsLockedStore, NoFrameWaitsAndEveryChangeLandsOnceItLetsGo) {
    const LockCase& c = GetParam();
    test::LockingProcess other(path, c.lockSql, c.lockedAtStart);
    if (c.lockedAtStart) {
        ASSERT_TRUE(other.Holding());
    }
    const Clock::time_point startBegin = Clock::now();
    test::TestWorldOptions options;
    options.dataDir = dir.Path();
    test::TestWorld world(options);
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startBegin).count();
    EXPECT_LT(startMs, 3000) << "the start waited for the lock";
    EXPECT_TRUE(eng::Prefs::IsPersistent());
    EXPECT_EQ(eng::Prefs::GetString(Key), Record(12)) << "the stored record is played on";
    if (!c.lockedAtStart) {
        ASSERT_TRUE(other.Lock());
    }

    auto* saver = world.Scene().CreateObject("Saver")->AddComponent<SavesEveryFrame>();
    eng::Prefs::SetInt("music_on", 0);
    eng::Prefs::DeleteKey("gone");
    int64_t longestMs = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        longestMs = std::max(longestMs, world.Engine().LastFrameTimes().wall / 1'000'000);
    }
    EXPECT_LT(longestMs, FrameLimitMs);
    RecordProperty("startMs", std::to_string(startMs));
    RecordProperty("longestFrameMs", std::to_string(longestMs));
    EXPECT_EQ(eng::Prefs::GetString(Key), Record(saver->level)) << "the session reads its own saves";
    EXPECT_EQ(eng::Prefs::GetInt("music_on", 1), 0);
    EXPECT_FALSE(eng::Prefs::HasKey("gone"));
    EXPECT_EQ(FileValue(path, Key), Record(12)) << "nothing reached the file while it was held";

    other.Release();
    saver->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(FileValue(path, Key), Record(saver->level));
    EXPECT_EQ(FileValue(path, "music_on"), "0");
    EXPECT_EQ(FileValue(path, "gone"), std::nullopt);
}

const LockCase LockCases[] = {
    {"WriterInWal", "wal", "BEGIN IMMEDIATE", true},
    {"WriterInRollbackJournal", "delete", "BEGIN IMMEDIATE", true},
    {"ExclusiveInPlayInRollbackJournal", "delete", "BEGIN EXCLUSIVE", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, PrefsLockedStore, testing::ValuesIn(LockCases),
                         [](const testing::TestParamInfo<LockCase>& param) { return param.param.name; });

// The last save before quitting lands when the lock frees by then, without a frame between.
TEST(PrefsLockedStoreQuit, AQuitStillWritesWhatWasKept) {
    test::TempDir dir;
    const std::string path = dir.File(eng::Prefs::FileName);
    {
        eng::Preferences store;
        ASSERT_TRUE(store.Open(path));
        ASSERT_TRUE(store.SetString(Key, Record(12)));
    }
    test::LockingProcess other(path, "BEGIN IMMEDIATE");
    ASSERT_TRUE(other.Holding());
    {
        test::TestWorldOptions options;
        options.dataDir = dir.Path();
        test::TestWorld world(options);
        world.Step();
        const Clock::time_point saveBegin = Clock::now();
        eng::Prefs::SetString(Key, Record(13));
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - saveBegin).count(),
                  FrameLimitMs);
        other.Release();
    }
    EXPECT_EQ(FileValue(path, Key), Record(13));
}

}  // namespace
