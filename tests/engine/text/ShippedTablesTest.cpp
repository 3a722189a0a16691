#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Localization.h"
#include "tests/support/LogCapture.h"

using test::LogCapture;

namespace {

using eng::Localization;

// Every term the game looks up. A term missing here would show its raw key on screen.
const std::vector<std::string> GameTerms{
    "app_name", "level_num_title", "claim_title", "ok_title", "feed_back_title", "feed_back_content",
    "noti_tips1", "noti_tips2", "noti_tips3", "noti_tips4", "noti_tips5", "noti_tips6", "newbie_1",
    "newbie_2", "newbie_3", "left_help", "right_help",
    // the family's other apps in the app selection
    "app_title_marble", "app_title_origami", "app_title_bakery", "app_title_lantern",
    // The dialogs' captions (their templates name them) and the catalogue's sample texts.
    "settings_title", "sound_title", "music_title", "vibrate_title", "contact_title", "pause_title",
    "resume_title", "restart_title", "home_title", "fail_title", "fail_info", "try_again_title",
    "revive_title", "revive_info", "revive_button", "no_thanks_title", "notice_title", "yes_title",
    "no_title", "notice_sample", "tips_sample", "next_title", "guide_title", "help_title",
    // the chest room and the skin reward dialog
    "chest_title", "chest_top_prize", "chest_more_keys", "chest_collect", "skin_reward_title",
    "skin_reward_message", "skin_reward_unlock",
    // the result view's payout and fail faces
    "result_success_title", "skin_progress_title", "skip_title",
    // the item reward dialogs' title, and the notice of a video button with no video to show
    "reward_title", "no_video_info",
    // the level screen's tap-to-start prompt
    "tap_to_start",
    // the home screen's question before the game is left
    "leave_game_title", "leave_game_info", "leave_game_yes"};

class ShippedTablesTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(loc.LoadDirectory(TAVRIN_LOCALIZATION_DIR), 2); }

    LogCapture log;
    Localization loc;
};

TEST_F(ShippedTablesTest, LoadCleanlyInBothLanguages) {
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"ChineseSimplified", "English"}));
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
}

TEST_F(ShippedTablesTest, HoldTheSameTermsWithMatchingPlaceholders) {
    const std::vector<std::string> terms = loc.Terms("English");
    EXPECT_EQ(loc.Terms("ChineseSimplified"), terms);
    for (const std::string& term : terms) {
        const std::string english = loc.TextIn("English", term);
        const std::string chinese = loc.TextIn("ChineseSimplified", term);
        EXPECT_FALSE(english.empty()) << term;
        EXPECT_FALSE(chinese.empty()) << term;
        EXPECT_NE(english, chinese) << term << " is not translated";
        EXPECT_EQ(Localization::Placeholders(english), Localization::Placeholders(chinese)) << term;
    }
}

TEST_F(ShippedTablesTest, CoverEveryTermTheGameUses) {
    for (const std::string& language : loc.Languages()) {
        ASSERT_TRUE(loc.SetLanguage(language));
        for (const std::string& term : GameTerms) EXPECT_TRUE(loc.HasTerm(term)) << language << ": " << term;
        EXPECT_NE(loc.Format("level_num_title", 37).find("37"), std::string::npos) << language;
    }
    EXPECT_EQ(loc.Terms("English").size(), GameTerms.size()) << "a term nobody looks up";
}

}  // namespace
