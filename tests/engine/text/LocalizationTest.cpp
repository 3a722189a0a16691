/*
 * Checks text lookup by term and language, from loading JSON tables to filling in placeholders,
 * and the eng::Loc facade over an installed Localization. A term that cannot be found answers with
 * its own key and leaves a log line, so most tests check both the returned text and the captured
 * log. The fixture loads an English and a Chinese table and then clears the log, so counts cover
 * only what the test itself caused.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/text/Loc.h"
#include "engine/text/Localization.h"
#include "tests/support/LogCapture.h"

using test::LogCapture;

namespace {

using eng::Localization;

constexpr const char* EnglishJson =
    R"({"hello": "Hello", "level_num_title": "Level {0}", "pair": "{0} of {1}"})";
// The pair text swaps its placeholders, which shows that the number in the braces picks the
// argument, not its position in the text.
constexpr const char* ChineseJson =
    R"({"hello": "你好", "level_num_title": "第{0}关", "pair": "{1}中的{0}"})";

class LocalizationTest : public testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running against missing tables.
        ASSERT_TRUE(loc.LoadTable("English", EnglishJson, "English.json"));
        ASSERT_TRUE(loc.LoadTable("ChineseSimplified", ChineseJson, "ChineseSimplified.json"));
        log.Clear();
    }

    // Declared before loc, so it is capturing before the tables exist and until after they are
    // gone.
    LogCapture log;
    Localization loc;
};

TEST_F(LocalizationTest, FormatFillsPlaceholdersWithTextsAndNumbers) {
    EXPECT_EQ(loc.Format("level_num_title", 12), "Level 12");
    EXPECT_EQ(loc.Format("pair", 1.5, std::string("two")), "1.5 of two");
    // With one argument, {1} has nothing to take and stays in the text as written.
    EXPECT_EQ(loc.Format("pair", "only"), "only of {1}");
    EXPECT_EQ(loc.Format("hello"), "Hello");
    loc.SetLanguage("ChineseSimplified");
    EXPECT_EQ(loc.Format("level_num_title", -3), "第-3关");
    // Argument 0 is "a" and argument 1 is "b"; the Chinese text puts {1} first, giving b before a.
    EXPECT_EQ(loc.Format("pair", "a", "b"), "b中的a");
}

TEST_F(LocalizationTest, MissingTermAnswersItselfAndLogsOncePerLanguage) {
    EXPECT_EQ(loc.GetText("no_such_term"), "no_such_term");
    EXPECT_EQ(loc.GetText("no_such_term"), "no_such_term");
    EXPECT_EQ(loc.Format("no_such_term", 5), "no_such_term");
    // Three lookups through two methods, yet one line: GetText and Format share the record of what
    // was already reported.
    EXPECT_EQ(log.Count("missing localization term: no_such_term"), 1);
    EXPECT_FALSE(loc.HasTerm("no_such_term"));

    EXPECT_EQ(loc.GetText("other_term"), "other_term");
    EXPECT_EQ(log.Count("missing localization term: other_term"), 1);

    // The other table lacks it as well: that is a separate fault worth its own line.
    loc.SetLanguage("ChineseSimplified");
    EXPECT_EQ(loc.GetText("no_such_term"), "no_such_term");
    EXPECT_EQ(loc.GetText("no_such_term"), "no_such_term");
    // The log was not cleared, so this is one line for English plus one for Chinese.
    EXPECT_EQ(log.Count("missing localization term: no_such_term"), 2);
}

TEST_F(LocalizationTest, SwitchesLanguageAndFallsBackToEnglish) {
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_TRUE(loc.SetLanguage("ChineseSimplified"));
    EXPECT_EQ(loc.CurrentLanguage(), "ChineseSimplified");
    EXPECT_EQ(loc.GetText("hello"), "你好");

    // A failed switch does not keep the current language: Chinese was active, and English is
    // afterwards.
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.GetText("hello"), "Hello");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Klingon"), 1);

    // Names are exact: a near miss is another language.
    EXPECT_FALSE(loc.SetLanguage("english"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    // The list is sorted by name; English was loaded first and still comes second.
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"ChineseSimplified", "English"}));
}

TEST_F(LocalizationTest, WithoutAnyTableEveryTermAnswersItself) {
    // Has no tables at all. The fixture's log still catches its lines, because the capture takes
    // the log of the whole process.
    Localization empty;
    EXPECT_FALSE(empty.SetLanguage("ChineseSimplified"));
    EXPECT_EQ(empty.CurrentLanguage(), "English");
    EXPECT_EQ(empty.Format("level_num_title", 3), "level_num_title");
    EXPECT_EQ(empty.GetText("level_num_title"), "level_num_title");
    EXPECT_EQ(log.Count("missing localization term: level_num_title"), 1);
}

TEST_F(LocalizationTest, MalformedTableIsLoggedWithPositionAndLeavesOthersWorking) {
    EXPECT_FALSE(loc.LoadTable("ChineseSimplified", "{\"hello\": \"坏\",\n \"x\" \"y\"}", "broken.json"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("broken.json"), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("line 2, column"), std::string::npos) << log.Lines()[0];

    // The earlier table of that language survives, and so does every other one.
    loc.SetLanguage("ChineseSimplified");
    // A table is replaced only when the new text parses, so the failed load leaves the old one
    // usable.
    EXPECT_EQ(loc.GetText("hello"), "你好");
    loc.SetLanguage("English");
    EXPECT_EQ(loc.GetText("hello"), "Hello");

    // A table must be one complete JSON object. Arrays, a bare string, text after the closing
    // brace and a missing brace all fail, and so does the byte 0xff, which cannot occur in UTF-8.
    for (const char* bad : {"", "[\"hello\"]", "[1, {\"a\": 2}]", "\"hello\"", "{\"a\": \"b\"} trailing",
                            "{\"a\": \"b\"", "{\"a\": \"\xff\"}"}) {
        log.Clear();
        EXPECT_FALSE(loc.LoadTable("Broken", bad, "bad.json")) << bad;
        ASSERT_EQ(log.Lines().size(), 1u) << bad;
        EXPECT_NE(log.Lines()[0].find("malformed table bad.json"), std::string::npos) << log.Lines()[0];
    }
    // A failed load must not leave an empty language behind.
    EXPECT_FALSE(loc.HasLanguage("Broken"));
}

TEST_F(LocalizationTest, BadEntriesAreSkippedAndTheRestOfTheTableLoads) {
    // Only string values count as terms. The number, the object and the list cost one log line
    // each, and the repeated "a" a fourth. Its later value wins, and "z" shows that reading goes
    // on past the bad entries.
    const char* json = R"({"a": "A", "n": 5, "nested": {"b": "B"}, "list": ["c"], "a": "A2", "z": "Z"})";
    ASSERT_TRUE(loc.LoadTable("Mixed", json, "mixed.json"));
    EXPECT_EQ(loc.Terms("Mixed"), (std::vector<std::string>{"a", "z"}));
    // TextIn reads the named table directly; the current language is still English.
    EXPECT_EQ(loc.TextIn("Mixed", "a"), "A2");
    EXPECT_EQ(log.Count("mixed.json: term \"n\""), 1);
    EXPECT_EQ(log.Count("mixed.json: term \"nested\""), 1);
    EXPECT_EQ(log.Count("mixed.json: term \"list\""), 1);
    EXPECT_EQ(log.Count("mixed.json: term \"a\" appears twice"), 1);
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(LocalizationTest, ReplacingATableForgetsWhatWasReportedMissing) {
    // Records "late" as missing, so the reload below replaces a table that already has a reported
    // term.
    EXPECT_EQ(loc.GetText("late"), "late");
    ASSERT_TRUE(loc.LoadTable("English", R"({"late": "Late"})", "English.json"));
    EXPECT_EQ(loc.GetText("late"), "Late");
    EXPECT_EQ(loc.GetText("hello"), "hello");  // the new table replaced the old one whole
    EXPECT_EQ(log.Count("missing localization term: hello"), 1);
}

TEST(LocalizationFilesTest, LoadsEveryJsonTableOfAFolder) {
    LogCapture log;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("loc_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "English.json") << R"({"hello": "Hello"})";
    std::ofstream(dir / "ChineseSimplified.json") << R"({"hello": "你好"})";
    std::ofstream(dir / "Broken.json") << R"({"hello": )";
    std::ofstream(dir / "notes.txt") << R"({"hello": "ignored"})";

    Localization loc;
    // Four files, two tables: Broken.json fails to parse and notes.txt is not JSON by extension.
    // The file name without its extension becomes the language name.
    EXPECT_EQ(loc.LoadDirectory(dir.string()), 2);
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"ChineseSimplified", "English"}));
    EXPECT_EQ(log.Count("Broken.json"), 1);
    EXPECT_TRUE(loc.SetLanguage("ChineseSimplified"));
    EXPECT_EQ(loc.GetText("hello"), "你好");

    log.Clear();
    EXPECT_FALSE(loc.LoadFile("French", (dir / "French.json").string()));
    EXPECT_EQ(log.Count("French.json"), 1);
    // A missing folder counts as zero tables and logs one line.
    EXPECT_EQ(loc.LoadDirectory((dir / "missing").string()), 0);
    EXPECT_EQ(log.Count("missing"), 1);
    std::filesystem::remove_all(dir);
}

TEST(LocFacadeTest, OneCallReachesTheInstalledTablesAndATermReadsAsItselfWithoutThem) {
    LogCapture log;
    // No Localization is installed yet, so the facade answers the key itself and refuses the
    // language switch.
    EXPECT_EQ(eng::Loc::Text("hello"), "hello");
    EXPECT_FALSE(eng::Loc::SetLanguage("ChineseSimplified"));
    eng::Localization shared;
    // Declared after shared, so the installation ends before the object it points to.
    eng::ServiceScope<eng::Localization> installed(shared);
    ASSERT_TRUE(shared.LoadTable("English", EnglishJson, "English.json"));
    ASSERT_TRUE(shared.LoadTable("ChineseSimplified", ChineseJson, "ChineseSimplified.json"));
    EXPECT_TRUE(eng::Loc::SetLanguage("ChineseSimplified"));
    EXPECT_EQ(eng::Loc::CurrentLanguage(), "ChineseSimplified");
    EXPECT_EQ(shared.CurrentLanguage(), "ChineseSimplified");
    EXPECT_EQ(eng::Loc::Text("hello"), "你好");
    EXPECT_EQ(eng::Loc::Format("level_num_title", 4), "第4关");
    // Clear drops the tables and the language choice but not the installation: the facade still
    // reaches shared, which now knows no terms.
    shared.Clear();
    EXPECT_EQ(eng::Loc::CurrentLanguage(), "English");
    EXPECT_EQ(eng::Loc::Text("hello"), "hello");
}

}  // namespace
