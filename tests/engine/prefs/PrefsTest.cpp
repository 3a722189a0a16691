#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using test::LogCapture;
using test::TempDir;

namespace {

// The facade is process-wide: every test leaves it closed.
class PrefsTest : public testing::Test {
  protected:
    void SetUp() override { eng::Prefs::Close(); }
    void TearDown() override { eng::Prefs::Close(); }

    TempDir dir;
};

TEST_F(PrefsTest, WithoutAStoreTheSessionKeepsValuesInMemory) {
    LogCapture log;
    EXPECT_FALSE(eng::Prefs::HasKey("music_on"));
    EXPECT_TRUE(eng::Prefs::SetInt("music_on", 0));
    EXPECT_TRUE(eng::Prefs::SetString("kestrel_loom_player_key", "{}"));
    EXPECT_EQ(eng::Prefs::GetInt("music_on", 1), 0);
    EXPECT_EQ(eng::Prefs::GetString("kestrel_loom_player_key"), "{}");
    EXPECT_FALSE(eng::Prefs::IsPersistent());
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
    size_t openLines = log.Lines().size();
    EXPECT_GE(openLines, 1u);
    EXPECT_FALSE(eng::Prefs::IsPersistent());
    EXPECT_TRUE(eng::Prefs::SetInt("level", 4));
    EXPECT_EQ(eng::Prefs::GetInt("level"), 4);
    EXPECT_EQ(log.Lines().size(), openLines);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST_F(PrefsTest, OpeningDropsWhatWasKeptInMemory) {
    ASSERT_TRUE(eng::Prefs::SetInt("level", 4));
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    EXPECT_FALSE(eng::Prefs::HasKey("level"));
}

}  // namespace
