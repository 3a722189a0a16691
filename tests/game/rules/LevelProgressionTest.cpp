/*
 * Drives the game's rules through wins, losses and skips, then checks what each leaves behind: the
 * level counter, the drawn template in randomLevelId, the list of recent draws, the stored text,
 * the log and the recorded SDK calls. Each test first forces the player's state, since a draw
 * depends on the current level, the size of the authored table and the recent list. A win raises
 * the counter and draws a template, which also joins the end of the recent list. The last test
 * leaves the rules aside and asks the payout lookup directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/resources/Resources.h"
#include "game/rules/levels/LevelPayout.h"

namespace {

using plat::SdkCall;

class LevelProgressionTest : public test::RulesFixture {
  protected:
    // Returns a reference to the player's own list, so a call after a win sees the new draw.
    const std::vector<int32_t>& Recent() { return player().player.lastRandomLevelIds; }
    // Builds the exact text the list has in storage, without spaces: {8, 9, 12} gives
    // "lastRandomLevelIds":[8,9,12], and an empty list gives empty brackets.
    static std::string StoredList(const std::vector<int32_t>& ids) {
        std::string text = R"("lastRandomLevelIds":[)";
        for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
        return text + "]";
    }
};

TEST_F(LevelProgressionTest, WinReportsThePassedLevelOnceThenSavesTheNextCounter) {
    player().ForceSetLevel(3);
    // The check after the win compares the whole call list, so anything recorded during setup has
    // to go first.
    sdk->ClearCalls();
    rules().OnGameWin();
    EXPECT_EQ(sdk->Calls(), (std::vector<SdkCall>{{"trackEvent", {"Tavrin_LevelPass", R"({"level":"3"})"}}}));
    // Reported while the counter still read 3.
    EXPECT_EQ(sdk->levelWhenTracked, std::vector<int32_t>{3});
    EXPECT_TRUE(log.Contains(R"(trackEvent:Tavrin_LevelPass,param:{"level":"3"})"));
    EXPECT_EQ(player().GetLevel(), 4);
    // The brace pins the level as the first field, and the comma stops 4 from matching 40 or 45.
    EXPECT_TRUE(StoredHas(R"({"level":4,)"));
    EXPECT_EQ(rules().successCount, 1);

    rules().OnGameWin();
    ASSERT_EQ(sdk->CallsTo("trackEvent").size(), 2u);
    EXPECT_EQ(sdk->CallsTo("trackEvent")[1].args[1].Text(), R"({"level":"4"})");
    EXPECT_TRUE(StoredHas(R"({"level":5,)"));
    EXPECT_EQ(rules().successCount, 2);
}

TEST_F(LevelProgressionTest, WinWhileAuthoredLevelsLastStillDrawsAndTrimsTheRecentList) {
    player().ForceSetLevel(3);
    // Five ids, more than the three that are kept, make the trimming visible: 5 and 6 drop out and
    // may be drawn again, and 7 goes once the new draw is appended.
    player().SetLastRandomLevelIds({5, 6, 7, 8, 9});
    rules().OnGameWin();
    const int32_t r = player().player.randomLevelId;
    EXPECT_GE(r, 2);
    EXPECT_LE(r, 40);
    EXPECT_TRUE(r < 7 || r > 9) << r;  // the three newest before the draw
    EXPECT_EQ(Recent(), (std::vector<int32_t>{8, 9, r}));
    EXPECT_TRUE(StoredHas(StoredList({8, 9, r}) + R"(,"randomLevelId":)" + std::to_string(r) + "}"));
    EXPECT_TRUE(log.Contains("lastRandomLevelIds:8,9," + std::to_string(r)));
}

TEST_F(LevelProgressionTest, PassingTheLastAuthoredLevelNeverDrawsItsLastThree) {
    std::set<int32_t> drawn;
    // Forcing level 40 each round makes every draw follow 38, 39 and 40, which leaves 2 to 37. If
    // the draws are even, 600 rounds miss one of those 36 levels about twice in a million runs.
    for (int round = 0; round < 600; ++round) {
        player().ForceSetLevel(40);
        rules().OnGameWin();
        const int32_t r = player().player.randomLevelId;
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 37);
        ASSERT_EQ(Recent(), (std::vector<int32_t>{39, 40, r}));
        drawn.insert(r);
    }
    EXPECT_EQ(drawn.size(), 36u);  // every level from 2 to 37 comes up
    EXPECT_EQ(player().GetLevel(), 41);
}

TEST_F(LevelProgressionTest, RandomLevelsNeverRepeatTheThreeBeforeNorShowLevelOne) {
    // Forced only once, so the draws build on each other and the counter ends at 40 + 800 = 840.
    player().ForceSetLevel(40);
    std::vector<int32_t> history;
    for (int win = 0; win < 800; ++win) {
        rules().OnGameWin();
        const int32_t r = player().player.randomLevelId;
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 40);
        // The first wins have fewer than three draws behind them, hence the second bound.
        for (size_t back = 1; back <= 3 && back <= history.size(); ++back)
            ASSERT_NE(r, history[history.size() - back]) << "win " << win;
        history.push_back(r);
    }
    EXPECT_EQ(std::set<int32_t>(history.begin(), history.end()).size(), 39u);
    EXPECT_EQ(player().GetLevel(), 840);
}

// A pool of P levels (2 to max) can keep at most P - 1 recent levels out, so small tables keep
// the newest of them; with nothing above level 1 the only template there is is shown.
TEST_F(LevelProgressionTest, SmallAuthoredPoolsStillDrawAdmissibleLevels) {
    struct Case {
        int32_t authored;
        // the first level drawn after the last authored one
        int32_t firstDraw;
        // how many previous draws a draw avoids
        size_t avoids;
    };
    // With 4 authored levels the pool is 2, 3 and 4; two are kept out, first 3 and 4, so the first
    // draw must be 2. With 6 the pool has five levels and 4, 5 and 6 are out, leaving 2 or 3; the
    // 0 in firstDraw marks that no single answer is fixed.
    const Case cases[] = {
        {0, 1, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 1}, {4, 2, 2}, {5, 2, 3}, {6, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("authored " + std::to_string(c.authored));
        Authored(c.authored);
        // An empty table still starts from level 1.
        player().ForceSetLevel(std::max(c.authored, 1));
        player().SetLastRandomLevelIds({});
        // The message count below must cover this case's 200 wins alone.
        log.Clear();
        std::vector<int32_t> history;
        for (int win = 0; win < 200; ++win) {
            rules().OnGameWin();
            const int32_t r = player().player.randomLevelId;
            if (c.authored <= 1) {
                ASSERT_EQ(r, 1);
                continue;
            }
            ASSERT_GE(r, 2);
            ASSERT_LE(r, c.authored);
            if (win == 0 && c.firstDraw) {
                EXPECT_EQ(r, c.firstDraw);
            } else if (win == 0) {
                EXPECT_LT(r, c.authored - 2);
            }
            for (size_t back = 1; back <= c.avoids && back <= history.size(); ++back)
                ASSERT_NE(r, history[history.size() - back]) << "win " << win;
            history.push_back(r);
        }
        if (c.authored <= 1) {
            EXPECT_EQ(log.Count("showing level 1"), 200);
        } else {
            // Levels 2 to authored make authored - 1 different templates, and every one must turn
            // up.
            EXPECT_EQ(std::set<int32_t>(history.begin(), history.end()).size(),
                      static_cast<size_t>(c.authored - 1));
            EXPECT_FALSE(log.Contains("to draw; showing level"));
        }
    }
}

TEST_F(LevelProgressionTest, StoredRandomLevelIsKeptUntilTheNextDraw) {
    player().ForceSetLevel(45);
    // Level 1 lies outside the drawable range of 2 to 40, so the first request draws afresh; the
    // second returns that same draw and adds nothing to the recent list.
    player().SetRandomLevel(1);
    player().SetLastRandomLevelIds({});
    const int32_t drawn = rules().GetCurrentRandomLevel();
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 40);
    EXPECT_TRUE(StoredHas(R"("randomLevelId":)" + std::to_string(drawn) + "}"));
    EXPECT_EQ(rules().GetCurrentRandomLevel(), drawn);
    EXPECT_EQ(Recent(), std::vector<int32_t>{drawn});
}

TEST_F(LevelProgressionTest, SkipShowsTheSameTemplateUnderTheNextNumber) {
    // A scene with no objects is enough for the skip to have something to load.
    std::filesystem::create_directories(dir.Path() + "/assets/Scenes");
    std::ofstream(dir.Path() + "/assets/Scenes/Tavrin_GameScene.json") << R"({"objects": []})";
    eng::Resources::SetRoots({dir.Path() + "/assets"});
    std::vector<std::string> loaded;
    scene.SetSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });

    player().ForceSetLevel(45);
    player().SetRandomLevel(17);
    player().SetLastRandomLevelIds({30, 9, 17});
    sdk->ClearCalls();
    rules().SkipLevel();
    EXPECT_EQ(player().GetLevel(), 46);
    EXPECT_TRUE(StoredHas(R"({"level":46,)"));
    EXPECT_EQ(rules().GetCurrentRandomLevel(), 17);
    EXPECT_EQ(Recent(), (std::vector<int32_t>{30, 9, 17}));
    EXPECT_TRUE(sdk->CallsTo("trackEvent").empty());  // a skip is no pass
    EXPECT_EQ(rules().successCount, 0);

    // No time passes in this step; it is there for the scene load to go through.
    scene.Step(0);
    EXPECT_EQ(loaded, std::vector<std::string>{"Tavrin_GameScene"});
    EXPECT_EQ(scene.SceneName(), "Tavrin_GameScene");
    // The roots are set by a static call, not on the fixture, so they are cleared for later tests.
    eng::Resources::SetRoots({});
}

TEST_F(LevelProgressionTest, LossReportsTheLevelAndItsCleanedPercentage) {
    player().ForceSetLevel(12);
    sdk->ClearCalls();
    // The percentage is cut, not rounded: 0.875 reports 87 and 0.999 reports 99, so an unfinished
    // level doesn't read as 100.
    for (float progress : {0.875f, 0.999f, 0.0f}) rules().OnGameEnd(progress);
    EXPECT_EQ(sdk->Calls(), (std::vector<SdkCall>{
                                {"trackEvent", {"Tavrin_LevelFail", R"({"level":"12","level-12":"87"})"}},
                                {"trackEvent", {"Tavrin_LevelFail", R"({"level":"12","level-12":"99"})"}},
                                {"trackEvent", {"Tavrin_LevelFail", R"({"level":"12","level-12":"0"})"}},
                            }));
    EXPECT_EQ(player().GetLevel(), 12);
}

TEST_F(LevelProgressionTest, ReviewIsAskedAtWinsTwoSixAndTenOfTheRun) {
    std::vector<int> asked;
    // ShowRate is asked once after each win, as the game's count of wins decides the answer; win
    // 11 shows that it doesn't stay true after the tenth.
    for (int win = 1; win <= 11; ++win) {
        rules().OnGameWin();
        if (rules().ShowRate()) asked.push_back(win);
    }
    EXPECT_EQ(asked, (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(sdk->CallsTo("launchAppReview").size(), 3u);
}

// A level pays what its row says; one beyond the table pays as the authored level at the same place
// among the last five, so every fifth level keeps its larger payout.
TEST_F(LevelProgressionTest, ALevelBeyondTheTablePaysAsTheSamePlaceInItsLastFive) {
    Authored(40);
    // Paying each row its own id makes the reward tell which row was used.
    for (game::LevelConfig& row : config().levelConfigs) row.reward = row.id;
    struct Case {
        int32_t level;
        int32_t paysAs;
    } cases[] = {{1, 1}, {5, 5}, {40, 40}, {41, 36}, {44, 39}, {45, 40}, {46, 36}, {50, 40}, {1003, 38}};
    // Beyond 40 the row is 36 + (level - 41) % 5: level 1003 gives 962 % 5 = 2, so it pays as 38.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(game::LevelPayout::For(c.level).reward, c.paysAs);
    }
    // Index 39 is level 40, the row that level 45 falls back on.
    config().levelConfigs[39].multi = 2;
    config().levelConfigs[39].skinPercent = 0.25f;
    EXPECT_FLOAT_EQ(game::LevelPayout::For(45).multi, 2);
    EXPECT_FLOAT_EQ(game::LevelPayout::For(45).skinPercent, 0.25f);

    // Fewer than five rows have no round to repeat: beyond them a level pays as an ordinary one.
    Authored(3);
    EXPECT_EQ(game::LevelPayout::For(7).reward, game::LevelConfig{}.reward);
}

}  // namespace
