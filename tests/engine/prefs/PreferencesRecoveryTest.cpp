/*
 * Checks what opening a preference store does when the file at its path is damaged, foreign,
 * empty, missing its key constraint or in a place that cannot hold a store. Small helpers write
 * the bad files byte by byte or through raw SQLite, and two tables of named cases feed the
 * parameterised tests. Each test prepares the disk first and starts capturing log lines only then,
 * so the lines it checks come from the opening and what follows. The outcome is read from the
 * folder itself: which files were moved aside, with what bytes, and whether values survive a close
 * and a reopen.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using test::LogCapture;
using test::TempDir;

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller's next step.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fixed seed gives the same bytes on each run, so a failing case can be repeated; different
// seeds keep the files distinguishable.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store big enough to span many pages, closed cleanly so it is all in the main file.
void WriteFullStore(const std::string& path) {
    eng::Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));
    // 200 values of 2000 characters make about 400 KB, so a cut or an overwrite at half the file
    // size lands far behind the header.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(prefs.SetString("key" + std::to_string(i), std::string(2000, 'x')));
}

void Truncate(const std::string& path, uintmax_t size) {
    fs::resize_file(path, size);
}

void Overwrite(const std::string& path, uintmax_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing contents; out alone would empty the
    // file first.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Not an ASSERT, which would return here and leave the database open.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& damageCase, std::ostream* out) {
    *out << damageCase.name;
}

const DamageCase DamageCases[] = {
    {"RandomBytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192, 1)); }},
    {"RandomBytesWithLog",
     [](const std::string& path) {
         WriteBytes(path, RandomBytes(4096, 2));
         WriteBytes(path + "-wal", RandomBytes(4096, 3));
     }},
    {"TextFile", [](const std::string& path) { WriteBytes(path, "music_on=1\nlevel=12\n"); }},
    {"TruncatedToHalf",
     [](const std::string& path) {
         WriteFullStore(path);
         Truncate(path, fs::file_size(path) / 2);
     }},
    {"TruncatedInsideHeader",
     [](const std::string& path) {
         WriteFullStore(path);
         // SQLite's header takes 100 bytes, so 60 leave it incomplete.
         Truncate(path, 60);
     }},
    {"DamagedPage",
     [](const std::string& path) {
         WriteFullStore(path);
         // The length and the header stay as they were; only 64 bytes in the middle are wrong, so
         // a look at the start of the file would not reveal it.
         Overwrite(path, fs::file_size(path) / 2, RandomBytes(64, 6));
     }},
    {"ForeignDatabase",
     [](const std::string& path) { WriteDatabase(path, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"PrefsTableOfAnotherShape",
     [](const std::string& path) {
         WriteDatabase(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, data BLOB)");
     }},
};

class DamagedStore : public testing::TestWithParam<DamageCase> {
  protected:
    // A moved log is left out, so a store and its log count as one copy.
    std::vector<std::string> MovedFiles() const {
        std::vector<std::string> moved;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) {
                moved.push_back(entry.path().string());
            }
        }
        return moved;
    }

    // Must stay above path, whose initialiser uses it: members are initialised in the order they
    // are declared.
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
};

TEST_P(DamagedStore, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().damage(path);
    // A failed ASSERT in a helper returns only from that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFailure());
    // Taken before Open, which moves the file away from this path.
    std::string original = ReadBytes(path);
    std::string originalLog = fs::exists(path + "-wal") ? ReadBytes(path + "-wal") : "";

    LogCapture log;
    eng::Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));

    std::vector<std::string> moved = MovedFiles();
    ASSERT_EQ(moved.size(), 1u);
    // Byte for byte, without printing kilobytes of garbage when it fails.
    EXPECT_TRUE(ReadBytes(moved[0]) == original);
    // A log has to follow its store under the copy's name plus "-wal"; left behind, it would lie
    // beside the fresh store as if it belonged to it.
    if (!originalLog.empty()) {
        EXPECT_TRUE(ReadBytes(moved[0] + "-wal") == originalLog);
        // The fresh store's own log, if reading it made one, is not the stale one.
        EXPECT_FALSE(fs::exists(path + "-wal") && ReadBytes(path + "-wal") == originalLog);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos) << log.Lines()[0];
    // The space matters: the copy's name begins with the store's path, so without it the mention
    // of the copy alone would satisfy this check.
    EXPECT_NE(log.Lines()[0].find(path + " "), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(moved[0]), std::string::npos) << log.Lines()[0];

    EXPECT_FALSE(prefs.HasKey("key1"));
    ASSERT_TRUE(prefs.SetString("kestrel_loom_player_key", "{\"level\":1}"));
    prefs.Close();
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetString("kestrel_loom_player_key"), "{\"level\":1}");
    // Reopening the fresh store must not move it aside too, so the count stays at one.
    EXPECT_EQ(MovedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, testing::ValuesIn(DamageCases),
                         [](const testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST(PreferencesRecovery, AnEmptyFileIsAFreshStore) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    // SQLite takes a file of zero bytes as a new database, so there is nothing to report or keep.
    WriteBytes(path, "");
    LogCapture log;
    eng::Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_TRUE(prefs.SetInt("music_on", 1));
    prefs.Close();
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("music_on"), 1);
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos);
    }
}

// A store of ours whose table lost its key constraint still holds the player's values: they are
// played on and kept, the last one written of each key, and nothing is moved aside.
TEST(PreferencesRecovery, ATableWithoutItsKeyIsRebuiltKeepingTheLastValueOfEachKey) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    // "player" is inserted twice, level 5 and then level 12, which only a table without a unique
    // key allows; 12 has to win.
    WriteDatabase(path,
                  "PRAGMA application_id = 1415673458; PRAGMA user_version = 1; CREATE TABLE prefs (key "
                  "TEXT NOT NULL, value); INSERT INTO prefs VALUES ('player', '{\"level\":5}'), ('music_on', "
                  "0), ('player', '{\"level\":12}')");
    LogCapture log;
    {
        eng::Preferences prefs;
        ASSERT_TRUE(prefs.Open(path));
        EXPECT_EQ(prefs.GetString("player"), R"({"level":12})");
        EXPECT_EQ(prefs.GetInt("music_on", 1), 0);
        EXPECT_TRUE(prefs.SetString("player", R"({"level":13})"));
    }
    EXPECT_EQ(log.Count("rebuilt"), 1);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

    eng::Preferences reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetString("player"), R"({"level":13})");
    // Had the write of level 13 added a row beside the old one, the key could be listed twice.
    EXPECT_EQ(reopened.KeysStartingWith("player").size(), 1u);
}

TEST(PreferencesRecovery, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    LogCapture log;
    eng::Preferences prefs;
    WriteBytes(path, RandomBytes(4096, 4));
    ASSERT_TRUE(prefs.Open(path));
    // Closed first, so that the second damage is not written under an open store.
    prefs.Close();
    WriteBytes(path, RandomBytes(4096, 5));
    ASSERT_TRUE(prefs.Open(path));

    std::vector<std::string> copies;
    // Logs are not filtered out here, so the count of two below also means that no moved log lies
    // beside the copies.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().string().find(".corrupt-") != std::string::npos)
            copies.push_back(ReadBytes(entry.path()));
    }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(copies[0] != copies[1]);
}

struct PlaceCase {
    const char* name;
    // Prepares the folder where the case needs it and returns the path to open.
    std::function<std::string(const TempDir& dir)> path;
};
void PrintTo(const PlaceCase& placeCase, std::ostream* out) {
    *out << placeCase.name;
}

const PlaceCase UnusablePlaces[] = {
    {"MissingFolder", [](const TempDir& dir) { return dir.File("missing/prefs.sqlite"); }},
    {"FolderIsAFile",
     [](const TempDir& dir) {
         WriteBytes(dir.File("data"), "not a folder");
         return dir.File("data/prefs.sqlite");
     }},
    {"StoreIsAFolder",
     [](const TempDir& dir) {
         fs::create_directory(dir.File("prefs.sqlite"));
         return dir.File("prefs.sqlite");
     }},
};

class UnusablePlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(UnusablePlace, OpenFailsWithALineAndTouchesNothing) {
    TempDir dir;
    std::string path = GetParam().path(dir);
    // Counted after the case has made its own entries, so a difference later can only come from
    // Open.
    auto before = std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator());

    LogCapture log;
    eng::Preferences prefs;
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_FALSE(prefs.IsOpen());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), before);
    // Writing to a store that never opened reports failure.
    EXPECT_FALSE(prefs.SetInt("music_on", 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusablePlace, testing::ValuesIn(UnusablePlaces),
                         [](const testing::TestParamInfo<PlaceCase>& param) { return param.param.name; });

}  // namespace
