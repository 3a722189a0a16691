#include <gtest/gtest.h>

#include "engine/app/FrameRateCap.h"

namespace {

// Frames that end at the given times (seconds) under a cap, and the wait asked after each.
struct CapCase {
    const char* name;
    int target;
    std::vector<double> frameEnds;  // each frame ends this long after the last wait was over
    std::vector<double> waits;
};

TEST(FrameRateCapTest, WaitsOutTheRestOfEachPeriodWithoutDrifting) {
    constexpr double P = 1.0 / 60;
    const CapCase cases[] = {
        {"uncapped", 0, {0.005, 0.005}, {0, 0}},
        // The first frame is counted from its end; quick frames then wait out their period.
        {"quick frames", 60, {0.005, 0.005, 0.002}, {P, P - 0.005, P - 0.002}},
        // A frame a little late is made up by the next, so frames start a period apart on average.
        {"a little late", 60, {0.001, P + 0.004, 0.001}, {P, 0, P - 0.004 - 0.001}},
        // One far too late starts the count again rather than rushing the frames after it.
        {"far too late", 60, {0.001, 0.1, 0.001}, {P, 0, P - 0.001}},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::FrameRateCap cap;
        cap.SetTarget(c.target);
        EXPECT_EQ(cap.Target(), c.target);
        double now = 0;
        for (size_t i = 0; i < c.frameEnds.size(); ++i) {
            now += c.frameEnds[i];
            const double wait = cap.WaitAfterFrame(now);
            EXPECT_NEAR(wait, c.waits[i], 1e-9) << "frame " << i;
            now += wait;
        }
    }
}

TEST(FrameRateCapTest, ANewTargetCountsAfreshAndNoTargetNeverWaits) {
    eng::FrameRateCap cap;
    cap.SetTarget(30);
    EXPECT_NEAR(cap.WaitAfterFrame(10.0), 1.0 / 30, 1e-9);
    cap.SetTarget(-5);
    EXPECT_EQ(cap.Target(), 0);
    EXPECT_EQ(cap.WaitAfterFrame(10.001), 0);
    cap.SetTarget(60);
    EXPECT_NEAR(cap.WaitAfterFrame(20.0), 1.0 / 60, 1e-9);
}

}  // namespace
