// Selecting an app: its prefixes, pacing and reports; the play-count report; the promotion choice.
#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/Prefs.h"
#include "game/data/apps/AppPlayerMan.h"
#include "tests/game/services/apps/AppsFixture.h"

namespace test {
namespace {

using AppsManTest = AppsTest;

// Follows one app from start-up through two selections to the play-count report, checking after
// each stage what was counted and what was sent.
TEST_F(AppsManTest, InitReportsTheLoginOnceAndSelectionCountsAndReportsTheEntry) {
    // A loopback address keeps the test off the outside network. No frame is stepped here either,
    // so the pace checked below is the built-in one.
    game::AppConstant::SetUnionAdsUrl("http://127.0.0.1:1/none.json");
    apps().Init();
    apps().Init();
    // The second Init must not report the login again.
    EXPECT_EQ(sdk->CallsTo("trackLogin").size(), 1u);
    // The built-in interval is 30 seconds, held by the ad policy in milliseconds.
    EXPECT_EQ(PacedMillis(), 30000);

    apps().SelectApp(game::AppName::Tavrin);
    EXPECT_EQ(game::AppConstant::GamePrefix(), "Tavrin/");
    EXPECT_EQ(game::AppConstant::ScenePrefix(), "Tavrin_");
    EXPECT_EQ(apps().GetPlayedCount(game::AppName::Tavrin), 1);
    // The selection is counted in the player's own data as well as in the figure the manager
    // returns.
    EXPECT_EQ(game::AppPlayerMan::Instance()->player.playCount.at(game::AppName::Tavrin), 1);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{R"(Common_EnterGame {"name":"Tavrin"})"}));

    // The second selection raises the count to 2 and reports another entry; the count itself waits
    // for the flush.
    apps().SelectApp(game::AppName::Tavrin);
    apps().FlushTrackLog();
    apps().FlushTrackLog();
    EXPECT_EQ(Tracked().back(), R"(Common_PlayCount {"count":"2"})");
    // The three events are two entries, one for each selection, and a single play count from the
    // two flushes.
    EXPECT_EQ(sdk->CallsTo("trackEvent").size(), 3u) << "a second flush with nothing new sends nothing";
}

// Selecting None is a valid reset: it clears the prefixes, reports no entry and leaves the play
// count at 0.
TEST_F(AppsManTest, SelectingNoAppEmptiesThePrefixes) {
    apps().SelectApp(game::AppName::None);
    EXPECT_EQ(game::AppConstant::GamePrefix(), "");
    EXPECT_EQ(game::AppConstant::ScenePrefix(), "");
    EXPECT_EQ(game::AppConstant::CurrentGameName(), "None");
    EXPECT_TRUE(Tracked().empty());
    EXPECT_EQ(apps().currentPlayCount, 0);
    EXPECT_EQ(game::AppsMan::GetAppPrefix(game::AppName::None), "");
    EXPECT_EQ(apps().GetDiamonds(), 0);
    EXPECT_EQ(apps().GetWatchAdsDiamonds(), 0);
}

// Covers the choice in stages: fewest plays first, then highest priority, then a random draw among
// those still tied. The app passed in is the one left out.
TEST_F(AppsManTest, ThePromotionPrefersTheLeastPlayedThenTheHighestPriority) {
    apps().promCfgs = {{game::AppName::Marble, "", "", "", 1},
                       {game::AppName::Origami, "", "", "", 9},
                       {game::AppName::Bakery, "", "", "", 5},
                       {game::AppName::Jelly, "", "", "", 5}};
    // Everyone played once but Marble: Marble wins whatever its priority.
    for (game::AppName app : {game::AppName::Origami, game::AppName::Bakery, game::AppName::Jelly})
        apps().playedCountMap[app] = 1;
    // Marble has no entry in playedCountMap and still wins, so a missing entry ranks as 0 plays
    // against 1 for the others.
    EXPECT_EQ(apps().GetRandomPromCfg(game::AppName::Tavrin)->name, game::AppName::Marble);
    // Excluding Marble leaves the tie of 1, where Origami's priority wins.
    EXPECT_EQ(apps().GetRandomPromCfg(game::AppName::Marble)->name, game::AppName::Origami);
    // Bakery and Jelly tie on both: each comes up.
    apps().playedCountMap[game::AppName::Origami] = 3;
    // With Marble excluded and Origami at 3 plays, two apps tie at 1 play and priority 5. If both
    // are equally likely, 64 draws miss one of them with a chance of only 2 to the power of -63.
    std::set<game::AppName> drawn;
    for (int i = 0; i < 64; ++i) drawn.insert(apps().GetRandomPromCfg(game::AppName::Marble)->name);
    EXPECT_EQ(drawn, (std::set<game::AppName>{game::AppName::Bakery, game::AppName::Jelly}));

    // When the sole candidate is the excluded app, the result is an empty optional, so callers
    // must check it before use.
    apps().promCfgs = {{game::AppName::Marble, "", "", "", 1}};
    EXPECT_FALSE(apps().GetRandomPromCfg(game::AppName::Marble).has_value());
}

TEST_F(AppsManTest, ChineseIsToldByTheLanguageName) {
    for (const char* name : {"ChineseSimplified", "ChineseTraditional", "Chinese"})
        EXPECT_TRUE(game::AppsMan::IsChineseLanguageName(name)) << name;
    // The match is case-sensitive: chinese in lower case is refused although Chinese is accepted.
    for (const char* name : {"English", "chinese", "Japanese", ""})
        EXPECT_FALSE(game::AppsMan::IsChineseLanguageName(name)) << name;
}

}  // namespace
}  // namespace test
