#include "bench/game/BenchReport.h"

#include <gtest/gtest.h>

#include <map>

#include "bench/game/FrameSamples.h"
#include "bench/game/Percentiles.h"

namespace {

using nlohmann::json;

constexpr size_t Budgets = 13;

TEST(PercentilesTest, NearestRankOnUnsortedSamples) {
    std::vector<double> samples;
    for (int i = 100; i >= 1; --i) samples.push_back(i);
    EXPECT_EQ(Percentiles::Median(samples), 50);
    EXPECT_EQ(Percentiles::P99(samples), 99);
    EXPECT_EQ(Percentiles::Max(samples), 100);
    EXPECT_EQ(Percentiles::P99({3, 1, 2}), 3);
    EXPECT_EQ(Percentiles::Median({}), 0);
}

// Frames of play whose own time (update + draw) is `own` ms but for one slow frame in 50.
json Frames(double own, double slow, int drawCalls) {
    FrameSamples samples;
    for (int i = 0; i < 100; ++i) {
        const double ms = i % 50 == 0 ? slow : own;
        eng::FrameTimes t;
        t.update = static_cast<int64_t>(ms * 0.6e6);
        t.draw = static_cast<int64_t>(ms * 0.4e6);
        t.driver = 500'000;
        t.wall = 8'000'000;
        eng::GfxStats gfx;
        gfx.drawCalls = i == 7 ? drawCalls : 12;
        samples.Add(t, gfx);
    }
    return samples.Summary();
}

// What the bot run measures of memory by level: the heap grows by `heapGrowth` MB from level 5 to
// level 40 up to `heapMost`, the graphics memory likewise; level 5 played again after the last
// takes `heapAgain` and `graphicsAgain` MB more than its first visit.
struct Memory {
    double graphicsMost = 26, graphicsGrowth = 0.2, heapMost = 10, heapGrowth = 0.5;
    double heapAgain = 0.3, graphicsAgain = 0.0;
};

json Series(double most, double growth) {
    json values = json::array();
    for (int level = 1; level <= 40; ++level)
        values.push_back(level < 5 ? most - growth - 1 : most - growth + growth * (level - 5) / 35.0);
    return values;
}

json BotRun(double peak, const Memory& m) {
    json runtime = json::array();
    for (int level = 1; level <= 40; ++level) runtime.push_back(0.25);
    json ours = Series(m.heapMost - 0.25, m.heapGrowth);
    auto visit = [&](double heapMB, double graphicsMB) {
        return json{{"graphicsMB", graphicsMB},
                    {"heap", {{"oursMB", heapMB}, {"runtimeMB", 0.25}, {"driverMB", 50.0}}},
                    {"residentMB", 150.0}};
    };
    const double heapFirst = ours[4].get<double>(), graphicsFirst = m.graphicsMost - m.graphicsGrowth;
    const json replay = {{"level", 5},
                         {"first", visit(heapFirst, graphicsFirst)},
                         {"again", visit(heapFirst + m.heapAgain, graphicsFirst + m.graphicsAgain)},
                         {"changes", json::array()}};
    return {{"ok", true},
            {"replay", replay},
            {"levels", 40},
            {"seconds", 100},
            {"peakMB", peak},
            {"graphicsPeakMB", m.graphicsMost},
            {"graphicsAfterLevelMB", Series(m.graphicsMost, m.graphicsGrowth)},
            {"heap",
             {{"oursAfterLevelMB", ours}, {"runtimeAfterLevelMB", runtime}, {"driverAfterLevelMB", ours}}}};
}

json Results(double own, double slow, int drawCalls, double worstLoad, double start, double save, double peak,
             double meterInstructions = 71'000, const Memory& memory = {}) {
    json stages = {{"ok", true},
                   {"stages", {{"scrape", Frames(0.3, 0.5, 14)}, {"wipe", Frames(own, slow, drawCalls)}}}};
    return {{"stages", {{"720x1280", stages}}},
            {"spray", {{"720x1280", {{"ok", true}, {"bubbles", 300}, {"frames", Frames(0.4, 0.6, 15)}}}}},
            {"coverage",
             {{"ok", true},
              {"gpu", {{"real_ms", 3.0}, {"cpu_ms", 0.5}}},
              {"meter",
               {{"ok", true},
                {"instructions", meterInstructions},
                {"cpu_ms", {{"median", 0.06}, {"p99", 0.12}}},
                {"wall_ms", {{"median", 0.1}, {"p99", 0.2}}}}}}},
            {"saves",
             {{"ok", true},
              {"save", {{"median", save}, {"max", save * 3}}},
              {"bigRecord",
               {{"10000", {{"median", 0.3}, {"max", 0.6}}}, {"100000", {{"median", 3.0}, {"max", 7.0}}}}}}},
            {"loads", {{"ok", true}, {"load", {{"median", worstLoad / 2}, {"max", worstLoad}}}}},
            {"startup", {{"ok", true}, {"start", {{"median", start}, {"max", start * 1.2}}}}},
            {"botrun", BotRun(peak, memory)}};
}

// Results whose save of the record with 100,000 map entries took `ms`.
json BigSave(double ms) {
    json results = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    results["saves"]["bigRecord"]["100000"] = {{"median", ms}, {"max", ms * 1.2}};
    return results;
}

std::vector<bool> Verdicts(const BenchReport& report) {
    std::vector<bool> met;
    for (const BenchReport::Budget& b : report.Budgets()) met.push_back(b.met);
    return met;
}

// The peak resident memory's place in the order below.
constexpr size_t PeakResident = 7;

TEST(BenchReportTest, EachBudgetIsJudgedOnItsOwnNumberAndTheWorstRow) {
    const BenchReport good(Results(0.5, 1.5, 16, 30, 300, 0.2, 90));
    EXPECT_TRUE(good.AllMet()) << good.Table();
    EXPECT_EQ(Verdicts(good), std::vector<bool>(Budgets, true));
    // The grown record's saves by size, each with its cost per entry.
    EXPECT_NE(good.Table().find(
                  "player record save, 10000 map entries            0.300 ms   0.600 ms  (0.03 us an entry)"),
              std::string::npos)
        << good.Table();

    // Order: own median, own p99, draw calls, meter reading, level load, cold start, save, peak
    // memory, graphics memory, our heap, then the growth of our heap and of the graphics memory
    // on level 5 played again after the last, then the save of a record with 100,000 map entries.
    struct Case {
        json results;
        size_t missed;
    };
    const Case cases[] = {
        {Results(1.2, 1.5, 16, 30, 300, 0.2, 90), 0},  // a stage's median over 1 ms
        {Results(0.5, 2.5, 16, 30, 300, 0.2, 90), 1},  // two slow frames in a hundred: the p99
        {Results(0.5, 1.5, 17, 30, 300, 0.2, 90), 2},  // one frame with 17 draws
        {Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 80'001), 3},
        {Results(0.5, 1.5, 16, 55, 300, 0.2, 90), 4},
        {Results(0.5, 1.5, 16, 30, 510, 0.2, 90), 5},
        {Results(0.5, 1.5, 16, 30, 300, 1.1, 90), 6},
        {Results(0.5, 1.5, 16, 30, 300, 0.2, 151), 7},
        {Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 71'000, {33, 0.2, 10, 0.5}), 8},
        {Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 71'000, {26, 0.2, 25, 0.5}), 9},
        {Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 71'000, {26, 0.2, 10, 0.5, 2.5, 0}), 10},  // 70 KB a level
        {Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 71'000, {26, 0.2, 10, 0.5, 0.3, 2.1}), 11},
        {BigSave(6800), 12},  // a save that grows with the square of the map
    };
    for (const Case& c : cases) {
        const BenchReport report(c.results);
        std::vector<bool> expected(Budgets, true);
        expected[c.missed] = false;
        EXPECT_EQ(Verdicts(report), expected) << "budget " << c.missed << "\n" << report.Table();
        // Peak resident memory is over its line but only reported: the run does not fail on it.
        const bool reportedOnly = c.missed == PeakResident;
        EXPECT_EQ(report.AllMet(), reportedOnly) << "budget " << c.missed;
        EXPECT_EQ(report.Table().find("MISSED") == std::string::npos, reportedOnly) << report.Table();
        if (reportedOnly) {
            EXPECT_NE(report.Table().find("reported"), std::string::npos);
        }
    }
}

// Growth is judged on the same level twice: a later level that draws more is content, not a leak,
// and a leak shows even when the last level happens to draw less than level 5.
TEST(BenchReportTest, GrowthIsJudgedOnTheSameLevelPlayedAgainNotOnADifferentLevel) {
    auto growthVerdicts = [](const Memory& m) {
        const std::vector<bool> met =
            Verdicts(BenchReport(Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 71'000, m)));
        return std::make_pair(met[10], met[11]);
    };
    // Level 40 draws 3 MB more art and holds 2.5 MB more level data than level 5; level 5 again is
    // as it was.
    EXPECT_EQ(growthVerdicts({28, 3.0, 12, 2.5, 0.1, 0.0}), std::make_pair(true, true));
    // Level 40 draws less, but level 5 again holds 2.5 MB more textures and heap: a leak.
    EXPECT_EQ(growthVerdicts({26, -1.0, 10, -0.5, 2.5, 2.5}), std::make_pair(false, false));

    // Forty levels and no replay cannot say whether anything grew.
    json results = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    results["botrun"].erase("replay");
    const BenchReport unreplayed(results);
    EXPECT_FALSE(Verdicts(unreplayed)[10]);
    EXPECT_FALSE(Verdicts(unreplayed)[11]);
    EXPECT_NE(unreplayed.MemoryTable().find("not measured"), std::string::npos) << unreplayed.MemoryTable();

    // The memory table alone shows both figures: level 5 -> the last, and level 5 again.
    const BenchReport report(Results(0.5, 1.5, 16, 30, 300, 0.2, 90));
    const std::string table = report.MemoryTable();
    EXPECT_NE(table.find("after level 5 -> after the last"), std::string::npos) << table;
    EXPECT_NE(table.find("level 5 again after the last: graphics"), std::string::npos) << table;
    EXPECT_TRUE(report.MemoryMet()) << table;
    EXPECT_EQ(report.MemoryBudgets().size(), 5u);
}

// The meter is judged on its instructions; its time on this machine is the renderer's hand-offs
// between cores, shown beside them and not judged. Without callgrind's count it cannot be judged.
TEST(BenchReportTest, TheMeterIsJudgedOnItsInstructionsNotItsTime) {
    auto meterBudget = [](const json& results) {
        for (const BenchReport::Budget& b : BenchReport(results).Budgets())
            if (b.what == "meter reading, main-thread instructions") return b;
        ADD_FAILURE() << "no meter budget";
        return BenchReport::Budget{};
    };
    json slow = Results(0.5, 1.5, 16, 30, 300, 0.2, 90, 79'000);
    slow["coverage"]["meter"]["cpu_ms"]["median"] = 0.3;
    slow["coverage"]["meter"]["wall_ms"]["median"] = 0.45;
    const BenchReport::Budget met = meterBudget(slow);
    EXPECT_TRUE(met.met);
    EXPECT_NE(met.measured.find("79000"), std::string::npos) << met.measured;
    EXPECT_NE(met.measured.find("0.450 ms"), std::string::npos) << "the wall time is shown: " << met.measured;

    json uncounted = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    uncounted["coverage"]["meter"].erase("instructions");
    const BenchReport::Budget missing = meterBudget(uncounted);
    EXPECT_FALSE(missing.met);
    EXPECT_NE(missing.measured.find("valgrind is not installed"), std::string::npos) << missing.measured;
}

TEST(BenchReportTest, AMeasurementThatFailedMissesItsBudgetAndSaysWhy) {
    json results = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    results["botrun"] = {{"ok", false}, {"error", "the bot won only 12 levels"}};
    results["stages"]["720x1280"] = {{"ok", false}, {"error", "the game did not start"}};
    const BenchReport report(results);
    const std::vector<bool> met = Verdicts(report);
    for (size_t i : {7, 8, 9, 10, 11}) EXPECT_FALSE(met[i]) << "the bot run's budget " << i;
    EXPECT_TRUE(met[0]) << "the spray row still counts";
    const std::string table = report.Table();
    EXPECT_NE(table.find("the bot won only 12 levels"), std::string::npos) << table;
    EXPECT_NE(table.find("the game did not start"), std::string::npos) << table;
}

TEST(BenchReportTest, NoFramesOfPlayMeansTheFrameBudgetsAreMissed) {
    json results = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    results.erase("stages");
    results.erase("spray");
    const BenchReport report(results);
    const std::vector<bool> met = Verdicts(report);
    EXPECT_FALSE(met[0]);
    EXPECT_FALSE(met[1]);
    EXPECT_FALSE(met[2]);
}

}  // namespace

namespace {

json PeerRun(double median, double p99) {
    return {{"ok", true},
            {"mainThreadCpuMs", {{"median", median}, {"p99", p99}}},
            {"frameWallMs", {{"median", 9.0}}}};
}

TEST(BenchReportTest, ThePeerTableJudgesOursOverThePeersMedian) {
    json results = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    results["peers"]["scene"] = {{"ours", PeerRun(0.8, 1.2)}, {"peer", PeerRun(4.0, 5.0)}};
    results["peers"]["cleaning"] = {{"ours", PeerRun(1.2, 1.5)}, {"peer", PeerRun(1.0, 2.0)}};
    const BenchReport report(results);
    std::map<std::string, bool> verdicts;
    for (const BenchReport::Budget& b : report.Budgets()) verdicts[b.what] = b.met;
    EXPECT_TRUE(verdicts.at("main-thread CPU ours / Godot, scene"));
    EXPECT_FALSE(verdicts.at("main-thread CPU ours / Godot, cleaning"));
    const std::string table = report.Table();
    EXPECT_NE(table.find("0.20"), std::string::npos) << table;
    EXPECT_NE(table.find("1.20"), std::string::npos) << table;

    // A peer that did not run is not a ratio.
    results["peers"]["scene"]["peer"] = {{"ok", false}, {"error", "godot3 or xvfb-run is not installed"}};
    const BenchReport missing(results);
    for (const BenchReport::Budget& b : missing.Budgets()) {
        if (b.what == "main-thread CPU ours / Godot, scene") {
            EXPECT_FALSE(b.met);
        }
    }
    EXPECT_NE(missing.Table().find("godot3 or xvfb-run is not installed"), std::string::npos);
}

}  // namespace

namespace {

TEST(BenchReportTest, TheChestRoomPayoutIsHeldToItsOwnBudgetsNotPlays) {
    struct Case {
        const char* name;
        double slow;
        int drawCalls;
        bool p99Met;
        bool drawsMet;
    };
    const Case cases[] = {
        {"within both", 1.5, 16, true, true},
        {"slow frames", 2.5, 14, false, true},
        {"too many draws", 1.5, 17, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json results = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
        results["chestroom"]["720x1280"] = {
            {"ok", true}, {"rooms", 3}, {"frames", Frames(0.6, c.slow, c.drawCalls)}};
        const BenchReport report(results);
        std::map<std::string, bool> verdicts;
        for (const BenchReport::Budget& b : report.Budgets()) verdicts[b.what] = b.met;
        EXPECT_EQ(verdicts.at("chest room payout, update + draw building p99"), c.p99Met);
        EXPECT_EQ(verdicts.at("chest room payout, draw calls per frame"), c.drawsMet);
        // Play's own budgets do not see the room's frames.
        EXPECT_TRUE(verdicts.at("draw calls per frame in play"));
        EXPECT_TRUE(verdicts.at("update + draw building, 99th percentile"));
        EXPECT_NE(report.Table().find("720x1280 chest room payout, 10 icons"), std::string::npos);
    }
    json failed = Results(0.5, 1.5, 16, 30, 300, 0.2, 90);
    failed["chestroom"]["720x1280"] = {{"ok", false}, {"error", "the chest room did not open"}};
    const BenchReport report(failed);
    for (const BenchReport::Budget& b : report.Budgets()) {
        if (b.what.rfind("chest room", 0) == 0) {
            EXPECT_FALSE(b.met);
            EXPECT_EQ(b.measured, "the chest room did not open");
        }
    }
}

}  // namespace
