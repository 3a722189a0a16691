/*
 * Checks the measuring of a start: named phases that follow one another, the time spent loading
 * each kind of asset, and the single log line that sums them up. The measurements are static and
 * shared by the tests, so each begins a fresh start with RunStarting or ProcessStarted and ends it
 * with Finish. The fixture redirects the log into a list that the tests read.
 */
#include "engine/core/StartPhases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Empty types that only lend their names. The tests look them up as "Asset" and "Atlas", so the
// kind must be the bare name, without the namespace or mangling typeid may add.
struct Asset {};
struct Atlas {};

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

void Collect(Log::Level, std::string_view line, void*) {
    // Copies the text, since a string_view does not keep it alive after the call.
    Lines().emplace_back(line);
}

class StartPhasesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lines().clear();
        Log::SetSink(Collect, nullptr);
        // Quiet does not stop lines from reaching the sink, which the tests rely on.
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetSink(nullptr, nullptr);
        Log::SetQuiet(false);
    }
};

// The result points into the caller's vector and is valid only as long as that is; null means no
// such kind was loaded.
const StartPhases::AssetKind* Kind(const std::vector<StartPhases::AssetKind>& kinds,
                                   const std::string& name) {
    for (const auto& kind : kinds)
        if (kind.kind == name) return &kind;
    return nullptr;
}

TEST_F(StartPhasesTest, PhasesRunInOrderAndOneLineEndsTheStartAtItsFirstInteractiveFrame) {
    StartPhases::RunStarting();
    StartPhases::End("video");
    StartPhases::End("scene");
    EXPECT_FALSE(StartPhases::InteractivePending());
    StartPhases::Interactive();
    EXPECT_TRUE(StartPhases::InteractivePending());
    StartPhases::Finish("first frame");
    EXPECT_FALSE(StartPhases::Measuring());

    std::vector<std::string> names;
    int64_t sum = 0;
    for (const auto& phase : StartPhases::Phases()) {
        names.push_back(phase.name);
        sum += phase.nanoseconds;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"video", "scene", "first frame"}));
    // The phases leave no gaps: each starts where the last one ended, so together they make up the
    // total.
    EXPECT_EQ(sum, StartPhases::TotalNanoseconds());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].rfind("start phases: video ", 0), 0u) << Lines()[0];
    EXPECT_NE(Lines()[0].find(", first frame "), std::string::npos) << Lines()[0];

    // After the line nothing more is measured, and nothing is said twice.
    StartPhases::End("later");
    StartPhases::Interactive();
    StartPhases::Finish("later still");
    EXPECT_EQ(StartPhases::Phases().size(), 3u);
    EXPECT_EQ(Lines().size(), 1u);
}

// ProcessStarted opens the measurement and already records "before main". The first RunStarting
// must join it and keep that phase; only after Finish does another RunStarting begin with an empty
// list.
TEST_F(StartPhasesTest, MainsStartIsKeptByItsRunAndALaterRunStartsItsOwn) {
    StartPhases::ProcessStarted();
    ASSERT_EQ(StartPhases::Phases().size(), 1u);
    EXPECT_EQ(StartPhases::Phases()[0].name, "before main");
    EXPECT_GT(StartPhases::MainAt(), 0);
    StartPhases::RunStarting();
    EXPECT_EQ(StartPhases::Phases().size(), 1u) << "the run main announced goes on";
    StartPhases::Finish("run");

    StartPhases::RunStarting();
    EXPECT_TRUE(StartPhases::Measuring());
    EXPECT_TRUE(StartPhases::Phases().empty());
    StartPhases::Finish("second run");
}

TEST_F(StartPhasesTest, AnAssetLoadCountsItsOwnTimeNotThatOfTheLoadsItMakes) {
    using namespace std::chrono_literals;
    StartPhases::RunStarting();
    {
        // Both picture loads happen inside this scope, so the atlas lasts over 40 ms by the clock.
        // That sleep belongs to the inner load, leaving the atlas only the little time it spends
        // itself.
        StartPhases::AssetLoad atlas(typeid(Atlas).name());
        {
            StartPhases::AssetLoad picture(typeid(Asset).name());
            std::this_thread::sleep_for(40ms);
        }
        { StartPhases::AssetLoad picture(typeid(Asset).name()); }
    }
    StartPhases::Finish("loads");
    // Held in a local, because the two pointers below point into it.
    const auto kinds = StartPhases::Assets();
    const StartPhases::AssetKind* atlas = Kind(kinds, "Atlas");
    const StartPhases::AssetKind* asset = Kind(kinds, "Asset");
    ASSERT_TRUE(atlas && asset) << Lines()[0];
    EXPECT_EQ(atlas->loads, 1);
    EXPECT_EQ(asset->loads, 2);
    EXPECT_GE(asset->nanoseconds, 40'000'000);
    EXPECT_LT(atlas->nanoseconds, asset->nanoseconds) << "the atlas was charged its picture's decode";
    EXPECT_NE(Lines()[0].find("assets: Asset "), std::string::npos) << Lines()[0];

    // Loads after the start cost nothing and count nowhere.
    { StartPhases::AssetLoad late(typeid(Asset).name()); }
    EXPECT_EQ(Kind(StartPhases::Assets(), "Asset")->loads, 2);
}

}  // namespace
}  // namespace eng
