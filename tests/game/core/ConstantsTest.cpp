/*
 * Pins down constants other code relies on and the way app settings are loaded. The enum tests tie
 * names to numbers in both directions, since a record may hold the name. The settings tests write
 * small JSON files to a temporary folder, make it the resource root and call
 * AppConstant::ReloadSettings, then read the values through AppConstant's static getters. Those
 * values outlive a test, so the fixture reloads them once the root is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"
#include "game/core/constants/ABTestType.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/AppName.h"
#include "game/core/constants/CleanStep.h"
#include "game/core/constants/Constant.h"
#include "game/core/constants/GameStep.h"
#include "game/core/constants/ItemType.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using game::AppConstant;
using game::AppSettings;

namespace {

TEST(EnumNamesTest, MembersRoundTripByName) {
    struct Case {
        const char* name;
        int value;
    };
    // The numbers are fixed by hand and have gaps, such as COINS at 5 after EGG_SKIN at 3, so
    // inserting or reordering members must not shift them.
    for (const Case& c : {Case{"NONE", 0}, Case{"DIAMOND", 1}, Case{"SKIN", 2}, Case{"EGG_SKIN", 3},
                          Case{"COINS", 5}, Case{"SKIN_AND_EGG_SKIN", 16}}) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(eng::EnumName(static_cast<game::ItemType>(c.value)), c.name);
        game::ItemType parsed = game::ItemType::NONE;
        ASSERT_TRUE(eng::EnumFromName(c.name, parsed));
        EXPECT_EQ(static_cast<int>(parsed), c.value);
    }
    // Names are matched by case, so "Skin" is not SKIN. A failed lookup returns false and leaves
    // the caller's value as it was.
    game::ItemType untouched = game::ItemType::SKIN;
    EXPECT_FALSE(eng::EnumFromName("Skin", untouched));
    EXPECT_EQ(untouched, game::ItemType::SKIN);

    // The test count shares Speed's value, and the record writes it as "Speed".
    EXPECT_STREQ(eng::EnumName(game::ABTestType::Num), "Speed");
    EXPECT_STREQ(eng::EnumName(game::AppName::Tavrin), "Tavrin");
    EXPECT_EQ(static_cast<int>(game::AppName::Tavrin), 22);
    EXPECT_EQ(static_cast<int>(game::AppName::None), -1);
    EXPECT_STREQ(eng::EnumName(game::GameStep::StageWin), "StageWin");
    EXPECT_STREQ(eng::EnumName(game::CleanStep::Step3), "Step3");
}

TEST(EnumNamesTest, EveryAppValueFromZeroToTavrinHasItsOwnName) {
    std::set<std::string> names;
    for (int value = 0; value <= 22; ++value) {
        std::string name = eng::EnumName(static_cast<game::AppName>(value));
        EXPECT_FALSE(name.empty()) << value;
        names.insert(name);
    }
    // The set drops duplicates, so 23 entries for the values 0 to 22 mean that no two share a
    // name.
    EXPECT_EQ(names.size(), 23u);
}

TEST(ConstantTest, DiamondLevelChancesAddUpToAHundred) {
    int total = 0;
    for (const auto& row : game::Tavrin::Constant::DiamondLevelPossibility) {
        // The first two entries of a row must be in order, lower before upper; the third is the
        // row's share of the hundred.
        EXPECT_LE(row[0], row[1]);
        total += row[2];
    }
    EXPECT_EQ(total, 100);
}

// Gives each test an empty resource folder of its own. `run` is declared before the scope built
// from it, and members are destroyed in reverse, so the run state outlasts its scope.
class AppSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Resources::SetRoots({dir.Path()});
        // An output stream does not create folders, so without this WriteSettings would silently
        // write nothing.
        std::filesystem::create_directories(dir.Path() + "/Tavrin/Config");
    }
    void TearDown() override {
        eng::Resources::SetRoots({});
        // Reloading after the roots are cleared finds no asset and puts the defaults back, so the
        // next test does not see this one's addresses.
        AppConstant::ReloadSettings();
    }
    void WriteSettings(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the reload that follows.
        std::ofstream(dir.Path() + "/Tavrin/Config/Settings.json") << text;
    }
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    test::TempDir dir;
};

TEST_F(AppSettingsTest, ReadFromTheSettingsAsset) {
    WriteSettings(R"({"unionAdsUrl": "https://ads.test/cfg", "feedBackEmail": "help@game.test"})");
    AppConstant::ReloadSettings();
    EXPECT_EQ(AppConstant::UnionAdsUrl(), "https://ads.test/cfg");
    EXPECT_EQ(AppConstant::FeedBackEmail(), "help@game.test");
}

TEST_F(AppSettingsTest, MissingAssetOrMembersKeepTheDefaultsAndSaySo) {
    struct Case {
        const char* label;
        const char* text;  // none: no asset at all
        const char* logged;
        const char* url;
        const char* email;
    };
    // Each member falls back by itself: in the last case the number given for the URL is refused
    // while the email beside it is still taken.
    const Case cases[] = {
        {"no asset", nullptr, "no \"Tavrin/Config/Settings\"", AppSettings::DefaultUnionAdsUrl,
         AppSettings::DefaultFeedBackEmail},
        {"not json", "{", "Tavrin/Config/Settings", AppSettings::DefaultUnionAdsUrl,
         AppSettings::DefaultFeedBackEmail},
        {"not an object", "[]", "expected an object", AppSettings::DefaultUnionAdsUrl,
         AppSettings::DefaultFeedBackEmail},
        {"member missing", R"({"unionAdsUrl": "https://ads.test/cfg"})", "no \"feedBackEmail\"",
         "https://ads.test/cfg", AppSettings::DefaultFeedBackEmail},
        {"wrong kind", R"({"unionAdsUrl": 3, "feedBackEmail": "help@game.test"})",
         "\"unionAdsUrl\" is not a text", AppSettings::DefaultUnionAdsUrl, "help@game.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the previous case's file, so "no asset" really has none. Removing a file that is
        // not there is no error.
        std::filesystem::remove(dir.Path() + "/Tavrin/Config/Settings.json");
        if (c.text) WriteSettings(c.text);
        // A new capture for each case keeps a message logged by an earlier one from satisfying the
        // check.
        test::LogCapture log;
        AppConstant::ReloadSettings();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(AppConstant::UnionAdsUrl(), c.url);
        EXPECT_EQ(AppConstant::FeedBackEmail(), c.email);
    }
}

// A desktop run's data folder can point it at another server; only what the file names changes.
TEST_F(AppSettingsTest, TheDataFolderFileOverridesOnlyWhatItNames) {
    const std::string path = dir.Path() + "/" + AppSettings::DataFolderFile;
    {
        test::LogCapture log;
        EXPECT_FALSE(AppSettings::LoadFile(path).has_value());
        EXPECT_TRUE(log.Lines().empty()) << "no file is the usual case and says nothing";
    }
    std::ofstream(path) << R"({"unionAdsUrl": "http://127.0.0.1:8000/union_ads.json"})";
    auto local = AppSettings::LoadFile(path);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->unionAdsUrl, "http://127.0.0.1:8000/union_ads.json");
    // A member the file does not name comes back empty and not as its default, so the caller can
    // tell that there is nothing to override.
    EXPECT_EQ(local->feedBackEmail, "");
    // Only the URL is handed over, so the email must still read as the default.
    AppConstant::SetUnionAdsUrl(local->unionAdsUrl);
    EXPECT_EQ(AppConstant::UnionAdsUrl(), "http://127.0.0.1:8000/union_ads.json");
    EXPECT_EQ(AppConstant::FeedBackEmail(), AppSettings::DefaultFeedBackEmail);

    // Opening the file again truncates it, so "[1]" replaces the earlier object. Unlike a missing
    // file, one that is there but has the wrong shape is reported.
    std::ofstream(path) << "[1]";
    test::LogCapture log;
    EXPECT_FALSE(AppSettings::LoadFile(path).has_value());
    EXPECT_TRUE(log.Contains("expected an object"));
}

}  // namespace
