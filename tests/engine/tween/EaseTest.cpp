/*
 * Checks the easing curves through EaseValue: fixed points at the start, middle and end of each
 * listed curve, then how far some of them leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using eng::Ease;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // Expected value at progress 0.5. InQuad gives 0.5 * 0.5 = 0.25, and OutCubic gives 1 - 0.125
    // = 0.875.
    float half;
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase cases[] = {
        {Ease::Linear, "Linear", 0.5f},
        {Ease::Default, "Default", 0.75f},
        {Ease::InQuad, "InQuad", 0.25f},
        {Ease::OutQuad, "OutQuad", 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.5f},
        {Ease::InCubic, "InCubic", 0.125f},
        {Ease::OutCubic, "OutCubic", 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.5f},
        {Ease::InSine, "InSine", 0.2928932f},
        {Ease::OutSine, "OutSine", 0.7071068f},
        {Ease::InOutSine, "InOutSine", 0.5f},
        {Ease::InBack, "InBack", -0.0876975f},
        {Ease::OutBack, "OutBack", 1.0876975f},
        {Ease::OutElastic, "OutElastic", 1.015625f},
        {Ease::OutBounce, "OutBounce", 0.765625f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, so a finished tween lands on its target and not a
        // rounding error beside it. Only the midpoint has a tolerance.
        EXPECT_EQ(eng::EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(eng::EaseValue(c.ease, 1), 1.0f);
        EXPECT_NEAR(eng::EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(eng::EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(eng::EaseValue(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeOnTheExpectedSide) {
    float lowest = 1;
    float highest = 0;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100;
        lowest = std::min(lowest, eng::EaseValue(Ease::InBack, t));
        highest = std::max(highest, eng::EaseValue(Ease::OutElastic, t));
        float bounce = eng::EaseValue(Ease::OutBounce, t);
        EXPECT_GE(bounce, 0.0f);
        EXPECT_LE(bounce, 1.0f);
    }
    // InBack is about -0.088 at its midpoint, so this bound is met only by sampling the deeper
    // part of its dip. OutBounce, by contrast, has to stay within 0 to 1 at each sample.
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.3f);
}
