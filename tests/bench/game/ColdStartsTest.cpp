#include "bench/game/ColdStarts.h"

#include <gtest/gtest.h>

#include "bench/game/BenchReport.h"

namespace {

using nlohmann::json;

constexpr long long Ms = 1'000'000;

// One child's answer: spawned at `spawnedAt`, main `toMain` ms later, interactive `start` ms
// after the spawn; its frames after the first at `wallMedian` ms with one of `wallWorst` and a
// main thread that took `mainWorst` ms at most.
json Child(long long spawnedAt, double toMain, double start, double mainWorst, double wallMedian,
           double wallWorst) {
    return {{"ok", true},
            {"mainAt", spawnedAt + static_cast<long long>(toMain * Ms)},
            {"interactiveAt", spawnedAt + static_cast<long long>(start * Ms)},
            {"phases",
             {{{"name", "before main"}, {"ms", 3.0}},
              {{"name", "SDL and GL"}, {"ms", 60.0}},
              {{"name", "first frame"}, {"ms", start - toMain - 60.0}}}},
            {"assets", {{{"kind", "SpriteAtlas"}, {"ms", 20.0}, {"loads", 3}}}},
            {"framesAfter", 120},
            {"afterMainThreadMs", {{"median", 1.0}, {"max", mainWorst}}},
            {"afterWallMs", {{"median", wallMedian}, {"max", wallWorst}}}};
}

TEST(ColdStartsTest, RunsAreSummedByPhaseWithTheBenchesOwnTimeBeforeMain) {
    ColdStarts starts;
    starts.Add(Child(1000 * Ms, 20, 250, 2, 50, 55), 1000 * Ms);
    starts.Add({{"ok", false}, {"error", "the game did not start"}}, 2000 * Ms);
    starts.Add(Child(3000 * Ms, 30, 290, 3, 50, 80), 3000 * Ms);
    starts.Add(Child(5000 * Ms, 25, 270, 20, 50, 60), 5000 * Ms);
    const json summary = starts.Summary();
    ASSERT_TRUE(summary.value("ok", false)) << summary.dump();
    EXPECT_EQ(summary["runs"], 3);
    EXPECT_DOUBLE_EQ(summary["start"]["median"].get<double>(), 270);
    EXPECT_DOUBLE_EQ(summary["start"]["min"].get<double>(), 250);
    EXPECT_DOUBLE_EQ(summary["start"]["max"].get<double>(), 290);
    // The child's own estimate of its time before main gives way to the spawn's.
    const json& phases = summary["phases"];
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[0]["name"], ColdStarts::BeforeMain);
    EXPECT_DOUBLE_EQ(phases[0]["median"].get<double>(), 25);
    EXPECT_EQ(phases[2]["name"], "first frame");
    EXPECT_DOUBLE_EQ(phases[2]["max"].get<double>(), 200);
    EXPECT_EQ(summary["assets"][0]["loads"], 3);
    // Each run's worst frame after the first: by the main thread, and by how far it took longer.
    EXPECT_DOUBLE_EQ(summary["afterWorstMs"]["median"].get<double>(), 3);
    EXPECT_DOUBLE_EQ(summary["afterHitchMs"]["median"].get<double>(), 10);
    EXPECT_DOUBLE_EQ(summary["afterHitchMs"]["max"].get<double>(), 30);

    ColdStarts none;
    none.Add({{"ok", false}, {"error", "the level never came into play"}}, 0);
    EXPECT_EQ(none.Summary().value("error", ""), "the level never came into play");
}

TEST(ColdStartsTest, TheTwoCoreRowIsJudgedOnItsMedianAndOnTheFramesAfterIt) {
    auto report = [](double start, double mainWorst, double wallWorst) {
        ColdStarts starts;
        for (int i = 0; i < 3; ++i)
            starts.Add(Child(i * 1000 * Ms, 20, start + i - 1, mainWorst, 50, wallWorst), i * 1000 * Ms);
        return BenchReport(json{{"startupTwoCores", starts.Summary()}});
    };
    auto verdicts = [](const BenchReport& r) {
        std::vector<bool> met;
        for (const BenchReport::Budget& b : r.TwoCoreStartBudgets()) met.push_back(b.met);
        return met;
    };
    EXPECT_EQ(verdicts(report(300, 2, 60)), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(verdicts(report(302, 2, 60)), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(verdicts(report(250, 17, 60)),
              (std::vector<bool>{true, false, true}));  // a load on the main thread
    // A frame held up by the machine is shown, not judged.
    const BenchReport heldUp = report(250, 2, 67);
    EXPECT_EQ(verdicts(heldUp), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(heldUp.TwoCoreStartBudgets()[2].judged);
    EXPECT_TRUE(heldUp.ColdStartMet());
    EXPECT_NE(heldUp.ColdStartTable().find("reported"), std::string::npos);
    const BenchReport good = report(250, 2, 60);
    EXPECT_TRUE(good.ColdStartMet());
    const std::string table = good.ColdStartTable();
    EXPECT_NE(table.find("Cold start on two cores by phase"), std::string::npos) << table;
    EXPECT_NE(table.find("SDL and GL"), std::string::npos) << table;
    EXPECT_NE(table.find("SpriteAtlas (3)"), std::string::npos) << table;

    // Without two-core starts there is nothing to judge, which is no pass.
    EXPECT_TRUE(BenchReport(json::object()).TwoCoreStartBudgets().empty());
    EXPECT_FALSE(BenchReport(json::object()).ColdStartMet());
    const BenchReport failed(json{{"startupTwoCores", {{"ok", false}, {"error", "the game did not start"}}}});
    EXPECT_EQ(verdicts(failed), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(failed.TwoCoreStartBudgets()[0].measured, "the game did not start");
}

}  // namespace
