/*
 * Writes values through Preferences and checks what comes back, usually after closing and
 * reopening the file. The fixture opens a store in a temporary folder for each test, and Reopen
 * separates what was saved from what was merely held. The tests cover extreme values, the rule
 * that a key has one type at a time, deletion, and keys that look like SQL or patterns. The last
 * three work without the fixture, as they need an unusual path, a closed store or one in memory.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using test::LogCapture;
using test::TempDir;

namespace {

class PreferencesTest : public testing::Test {
  protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a store
    // that did not open.
    void SetUp() override { ASSERT_TRUE(prefs.Open(path)); }

    // Closing and opening again proves a value came from the file, not from anything held open.
    void Reopen() {
        prefs.Close();
        ASSERT_TRUE(prefs.Open(path));
    }

    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    eng::Preferences prefs;
};

// Builds valid JSON with escaped quotes, backslashes and an apostrophe. The loop alone adds 1210
// characters, and the closing "end" entry takes care of its trailing comma.
std::string PlayerJson() {
    std::string json = R"({"level":12,"diamonds":340,"name":"Ana \"the\" Bold","note":"it's \\ fine","m":{)";
    for (int i = 0; i < 120; ++i) json += "\"" + std::to_string(i) + "\":true,";
    json += R"("end":false}})";
    return json;
}

TEST_F(PreferencesTest, ValuesOfEachTypeSurviveReopening) {
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const float floats[] = {0.5f,
                            -0.0f,
                            3.14159274f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    // The string with a nul inside is given its length, 10, because building it from the pointer
    // alone would stop after the first three characters.
    const std::string strings[] = {
        "",
        "plain",
        PlayerJson(),
        "漢字とかな, ελληνικά",
        std::string("nul\0inside", 10),
        "\xff\xfe not utf-8",
    };
    for (size_t i = 0; i < std::size(ints); ++i)
        ASSERT_TRUE(prefs.SetInt("int" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i)
        ASSERT_TRUE(prefs.SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i)
        ASSERT_TRUE(prefs.SetString("s" + std::to_string(i), strings[i]));
    // NaN is kept out of the table because it never compares equal, not even to itself, so it
    // needs a check of its own.
    ASSERT_TRUE(prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    Reopen();

    // The defaults passed here, 7 and "x", are not among the stored values, so a lost key cannot
    // pass for a correct read.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float read = prefs.GetFloat("f" + std::to_string(i), 7.0f);
        EXPECT_EQ(read, floats[i]) << i;
        // Negative and positive zero compare equal, so only the sign bit shows whether -0.0 kept
        // its sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(prefs.GetString("s" + std::to_string(i), "x"), strings[i]);
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 7.0f)));
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesAnswerTheDefault) {
    EXPECT_EQ(prefs.GetInt("music_on"), 0);
    EXPECT_EQ(prefs.GetInt("music_on", 1), 1);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("volume", 0.8f), 0.8f);
    EXPECT_EQ(prefs.GetString("name"), "");
    EXPECT_EQ(prefs.GetString("name", "guest"), "guest");

    ASSERT_TRUE(prefs.SetInt("level", 12));
    EXPECT_TRUE(prefs.HasKey("level"));
    // Types are not converted: 12 stored as an int is not read as 12.0, and the caller gets its
    // own default.
    EXPECT_EQ(prefs.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("level", "none"), "none");

    // A write of another type takes the key over.
    ASSERT_TRUE(prefs.SetString("level", "twelve"));
    // The earlier 12 must be gone, not kept beside the string under the same key.
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    EXPECT_EQ(prefs.GetString("level"), "twelve");
    ASSERT_TRUE(prefs.SetFloat("level", 2.5f));
    EXPECT_EQ(prefs.GetString("level", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("level"), 2.5f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllLast) {
    ASSERT_TRUE(prefs.SetInt("music_on", 1));
    ASSERT_TRUE(prefs.SetInt("effect_on", 0));
    ASSERT_TRUE(prefs.SetString("app_player_key", "{}"));

    EXPECT_TRUE(prefs.DeleteKey("music_on"));
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(prefs.DeleteKey("never_set"));
    Reopen();
    EXPECT_FALSE(prefs.HasKey("music_on"));
    EXPECT_EQ(prefs.GetInt("music_on", 1), 1);
    EXPECT_TRUE(prefs.HasKey("effect_on"));
    EXPECT_TRUE(prefs.HasKey("app_player_key"));

    EXPECT_TRUE(prefs.DeleteAll());
    Reopen();
    EXPECT_FALSE(prefs.HasKey("effect_on"));
    EXPECT_FALSE(prefs.HasKey("app_player_key"));
    // Clearing removes the values but leaves the store open for new writes.
    ASSERT_TRUE(prefs.SetInt("effect_on", 1));
    EXPECT_EQ(prefs.GetInt("effect_on"), 1);
}

TEST_F(PreferencesTest, KeysAreStoredLiterally) {
    const std::string keys[] = {
        "'); DROP TABLE prefs; --",
        "key\" OR \"1\"=\"1",
        "a%",
        "a_",
        "*",
        "",
        "  spaced  ",
        "Music_On",
        "music_on",
    };
    // Each key stores its own index, so keys that were confused would show up as a wrong number.
    // If case were ignored, "Music_On" would read 8 in place of 7.
    for (size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(prefs.SetInt(keys[i], static_cast<int>(i)));
    // As LIKE patterns, both "a%" and "a_" would match this key, so it has to survive the deletion
    // of "a%" below.
    ASSERT_TRUE(prefs.SetInt("ab", 100));
    Reopen();
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(prefs.GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];

    // Patterns and quotes match nothing but themselves.
    EXPECT_TRUE(prefs.DeleteKey("a%"));
    EXPECT_TRUE(prefs.DeleteKey("'); DROP TABLE prefs; --"));
    EXPECT_FALSE(prefs.HasKey("a%"));
    EXPECT_EQ(prefs.GetInt("a_", -1), 3);
    EXPECT_EQ(prefs.GetInt("ab", -1), 100);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("music_o%"));
}

TEST(PreferencesPath, IsAFileNameEvenWhenItReadsLikeAnAddress) {
    TempDir dir;
    std::filesystem::path previous = std::filesystem::current_path();
    // The name is relative, so the test has to run from inside the temporary folder. The current
    // folder belongs to the whole process and is put back at the end; the checks before that use
    // EXPECT, since a failing ASSERT would return without restoring it.
    std::filesystem::current_path(dir.Path());
    const std::string name = "file:prefs.sqlite?mode=memory";
    {
        eng::Preferences prefs;
        EXPECT_TRUE(prefs.Open(name));
        EXPECT_TRUE(prefs.SetInt("level", 3));
        prefs.Close();
        // Read as an SQLite URI, the name would mean a database in memory, which would lose the
        // level on Close and leave no file on disk.
        EXPECT_TRUE(prefs.Open(name));
        EXPECT_EQ(prefs.GetInt("level"), 3);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(name)));
    std::filesystem::current_path(previous);
}

TEST(PreferencesClosed, ReadsAnswerDefaultsAndWritesFail) {
    LogCapture log;
    eng::Preferences prefs;
    EXPECT_FALSE(prefs.SetInt("level", 3));
    EXPECT_FALSE(prefs.SetString("name", "x"));
    EXPECT_EQ(prefs.GetInt("level", 9), 9);
    EXPECT_EQ(prefs.GetString("name", "d"), "d");
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_FALSE(prefs.DeleteAll());
    // Six calls were made on the closed store, yet it reports the problem only once.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(PreferencesInMemory, KeepsValuesUntilClosed) {
    eng::Preferences prefs;
    ASSERT_TRUE(prefs.OpenInMemory());
    EXPECT_TRUE(prefs.IsInMemory());
    ASSERT_TRUE(prefs.SetString("name", "Ana"));
    EXPECT_EQ(prefs.GetString("name"), "Ana");
    // Opening again without a Close in between must also drop the old values and start empty.
    ASSERT_TRUE(prefs.OpenInMemory());
    EXPECT_FALSE(prefs.HasKey("name"));
}

}  // namespace
