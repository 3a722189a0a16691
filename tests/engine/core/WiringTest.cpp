/*
 * Checks what a wiring error does in each setting: inside an Expect scope it is counted and
 * logged, without one a debug build dies, and a release build logs it and goes on. NDEBUG decides
 * which of the last two tests is compiled.
 */
#include "engine/core/Wiring.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

TEST(Wiring, AnExpectScopeCountsAndLogsEveryErrorWithoutStopping) {
    test::LogCapture log;
    eng::Wiring::Expect expect;
    EXPECT_FALSE(ENG_EXPECT_WIRED(false, "no tween manager for Mover"));
    EXPECT_TRUE(ENG_EXPECT_WIRED(true, "never said"));
    eng::Wiring::Error("no tween manager for Mover");
    // One failed check and one direct error make 2; the check that held adds nothing.
    EXPECT_EQ(expect.Count(), 2);
    EXPECT_EQ(log.Count("wiring error: no tween manager for Mover"), 2);
    EXPECT_FALSE(log.Contains("never said"));
}

TEST(Wiring, ExpectScopesNestAndTheInnerOneCounts) {
    eng::Wiring::Expect outer;
    {
        eng::Wiring::Expect inner;
        eng::Wiring::Error("inner");
        EXPECT_EQ(inner.Count(), 1);
    }
    eng::Wiring::Error("outer");
    // The inner scope kept its error to itself, so only the later one is counted here.
    EXPECT_EQ(outer.Count(), 1);
}

#ifndef NDEBUG
TEST(WiringDeathTest, DebugBuildsStopWhereTheErrorHappened) {
    EXPECT_DEATH(eng::Wiring::Error("a routine started without a runner"),
                 "wiring error: a routine started without a runner");
}
#else
TEST(Wiring, ReleaseBuildsLogEachErrorOnceAndCarryOn) {
    test::LogCapture log;
    for (int i = 0; i < 3; ++i) eng::Wiring::Error("release-only: no render system for Main Camera");
    eng::Wiring::Error("release-only: no scene to hold PlayerMan");
    // Three equal messages give one line.
    EXPECT_EQ(log.Count("wiring error: release-only: no render system for Main Camera"), 1);
    EXPECT_EQ(log.Count("wiring error: release-only: no scene to hold PlayerMan"), 1);
}
#endif

}  // namespace
