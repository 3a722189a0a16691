/*
 * Exercises the static eng::Prefs calls against a Preferences store in three states: not opened,
 * opened on a folder, and not installed at all. SetUp makes the store and dir gives a test its own
 * folder, so values written by one test cannot appear in the next. Values set before a successful
 * Open live in memory and are gone once it succeeds, while those set after it survive Close and a
 * second Open of the same folder.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Wiring.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using test::LogCapture;
using test::TempDir;

namespace {

// The facade works on the installed store: here the test's own, as an engine run installs its.
class PrefsTest : public testing::Test {
  protected:
    void SetUp() override { store.Make(); }

    TempDir dir;
    // Declared after dir and so destroyed before it; tests that end with the store open rely on
    // this order.
    test::InstalledService<eng::Preferences> store;
};

TEST_F(PrefsTest, AStoreNotYetOpenedKeepsTheSessionsValuesInMemory) {
    LogCapture log;
    EXPECT_FALSE(eng::Prefs::HasKey("music_on"));
    EXPECT_TRUE(eng::Prefs::SetInt("music_on", 0));
    EXPECT_TRUE(eng::Prefs::SetString("kestrel_loom_player_key", "{}"));
    EXPECT_EQ(eng::Prefs::GetInt("music_on", 1), 0);
    EXPECT_EQ(eng::Prefs::GetString("kestrel_loom_player_key"), "{}");
    EXPECT_FALSE(eng::Prefs::IsPersistent());
    // The fallback to memory is logged once for the session, not once for each of the calls above.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PrefsTest, OpensTheStoreInTheDataFolderAndKeepsValuesAcrossRuns) {
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    EXPECT_TRUE(eng::Prefs::IsPersistent());
    EXPECT_TRUE(std::filesystem::exists(dir.File(eng::Prefs::FileName)));
    ASSERT_TRUE(eng::Prefs::SetFloat("volume", 0.25f));
    ASSERT_TRUE(eng::Prefs::SetString("app_player_key", R"({"lastApp":"Tavrin"})"));
    eng::Prefs::Close();

    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    // 0.25 has an exact binary form, so storing it in a wider type and narrowing it back cannot
    // change it, and plain equality holds.
    EXPECT_EQ(eng::Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(eng::Prefs::GetString("app_player_key"), R"({"lastApp":"Tavrin"})");
    EXPECT_TRUE(eng::Prefs::DeleteKey("volume"));
    EXPECT_FALSE(eng::Prefs::HasKey("volume"));
    EXPECT_TRUE(eng::Prefs::DeleteAll());
    EXPECT_FALSE(eng::Prefs::HasKey("app_player_key"));
}

TEST_F(PrefsTest, AnUnusableFolderFallsBackToMemory) {
    LogCapture log;
    EXPECT_FALSE(eng::Prefs::Open(dir.File("missing")));
    // Open may log more than one line here. The count is kept so that the calls below can be shown
    // to add none.
    size_t openLines = log.Lines().size();
    EXPECT_GE(openLines, 1u);
    EXPECT_FALSE(eng::Prefs::IsPersistent());
    EXPECT_TRUE(eng::Prefs::SetInt("level", 4));
    EXPECT_EQ(eng::Prefs::GetInt("level"), 4);
    EXPECT_EQ(log.Lines().size(), openLines);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// No engine runs: nothing is kept, reads answer their default, and each kind of call is a wiring
// error. Closing and asking whether the store is a file need no store.
TEST_F(PrefsTest, WithoutAnInstalledStoreCallsAreWiringErrorsAndKeepNothing) {
    store.reset();
    eng::Wiring::Expect expect;
    EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
    EXPECT_FALSE(std::filesystem::exists(dir.File(eng::Prefs::FileName)));
    EXPECT_FALSE(eng::Prefs::SetInt("music_on", 0));
    EXPECT_EQ(eng::Prefs::GetInt("music_on", 1), 1);
    EXPECT_EQ(eng::Prefs::GetString("kestrel_loom_player_key", "none"), "none");
    EXPECT_FALSE(eng::Prefs::HasKey("music_on"));
    EXPECT_TRUE(eng::Prefs::KeysStartingWith("").empty());
    // One error each for Open, SetInt, GetInt, GetString, HasKey and KeysStartingWith.
    EXPECT_EQ(expect.Count(), 6);
    eng::Prefs::Close();
    EXPECT_FALSE(eng::Prefs::IsPersistent());
    EXPECT_EQ(expect.Count(), 6);
}

// Two stores, as two engine runs in one process have: the calls reach the one installed now.
TEST_F(PrefsTest, TheCallsReachTheInstalledStore) {
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    ASSERT_TRUE(eng::Prefs::SetInt("level", 4));
    {
        eng::Preferences other;
        // Declared after other, so the scope ends first and other is no longer installed when it
        // is destroyed.
        eng::ServiceScope<eng::Preferences> installed(other);
        EXPECT_FALSE(eng::Prefs::IsPersistent()) << "the other store is not open yet";
        EXPECT_FALSE(eng::Prefs::HasKey("level"));
        EXPECT_TRUE(eng::Prefs::SetInt("level", 9));
        EXPECT_TRUE(other.IsInMemory());
    }
    EXPECT_TRUE(eng::Prefs::IsPersistent());
    EXPECT_EQ(eng::Prefs::GetInt("level"), 4);
}

TEST_F(PrefsTest, OpeningDropsWhatWasKeptInMemory) {
    ASSERT_TRUE(eng::Prefs::SetInt("level", 4));
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    EXPECT_FALSE(eng::Prefs::HasKey("level"));
}

}  // namespace
