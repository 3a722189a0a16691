/*
 * Tests how clip events fire as an animator advances. A test builds an animator from JSON members,
 * steps frames and then compares the calls its listener recorded, or the captured log lines. The
 * cases cover event times at the start, middle and end of a clip, frames long enough to skip
 * several events, looping, a handler that destroys its own object, time scale and faulty data. The
 * step counts assume 60 frames a second unless a test sets its own frame time.
 */
#include "tests/engine/anim/AnimatorFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;
using Calls = std::vector<std::string>;

// The first two steps bracket the event: 29 frames end at 0.483 s and 31 at 0.517 s. The 60 after
// that run past the end, where the clip must stop with its time held at exactly 1.
TEST_F(AnimatorTest, EventFiresAtItsTimeExactlyOnce) {
    Build(R"("defaultClip": "Pop", "clips": [{"name": "Pop", "duration": 1,
             "events": [{"time": 0.5, "method": "Ping"}]}])");
    Step(29);  // 0.483 s
    EXPECT_TRUE(Listener().calls.empty());
    Step(2);
    EXPECT_EQ(Listener().calls, Calls{"Ping"});
    Step(60);
    EXPECT_EQ(Listener().calls, Calls{"Ping"});
    EXPECT_FALSE(Anim().IsPlaying());
    EXPECT_FLOAT_EQ(Anim().ClipTime(), 1);
}

// Building alone must not fire the event; it waits for the first update. The ten further frames
// check that time zero isn't matched again.
TEST_F(AnimatorTest, EventAtTimeZeroFiresOnTheFirstUpdate) {
    Build(R"("defaultClip": "Pop", "clips": [{"name": "Pop", "duration": 1,
             "events": [{"time": 0, "method": "Say", "argument": "hello"}]}])");
    EXPECT_TRUE(Listener().calls.empty());
    Step();
    EXPECT_EQ(Listener().calls, Calls{"Say hello"});
    Step(10);
    EXPECT_EQ(Listener().calls, Calls{"Say hello"});
}

// The events are listed out of time order on purpose: they must fire by time, not by their place
// in the data. The 3 s frame overshoots the 1 s clip, so the event at the very end must still
// fire.
TEST_F(AnimatorTest, FrameThatJumpsOverEventsFiresEachOnceInOrder) {
    Build(R"("defaultClip": "Pop", "clips": [{"name": "Pop", "duration": 1, "events": [
             {"time": 1, "method": "Say", "argument": "end"}, {"time": 0.2, "method": "Ping"},
             {"time": 0.7, "method": "Say", "argument": "mid"}]}])");
    eng::Time::SetFixedFrameTime(3);
    Step();
    EXPECT_EQ(Listener().calls, (Calls{"Ping", "Say mid", "Say end"}));
    Step(3);
    EXPECT_EQ(Listener().calls.size(), 3u);
}

TEST_F(AnimatorTest, LoopedClipFiresAgainEveryPass) {
    Build(R"("defaultClip": "Spin", "clips": [{"name": "Spin", "duration": 0.5, "loop": true, "events": [
             {"time": 0, "method": "Say", "argument": "start"}, {"time": 0.25, "method": "Ping"}]}])");
    Step(61);  // 1.017 s: passes began at 0, 0.5 and 1.0
    auto count = [&](const std::string& call) {
        return std::count(Listener().calls.begin(), Listener().calls.end(), call);
    };
    EXPECT_EQ(count("Say start"), 3);
    // Ping was due at 0.25 and 0.75; the third pass has only reached 0.017 s.
    EXPECT_EQ(count("Ping"), 2);
    EXPECT_TRUE(Anim().IsPlaying());

    // One long frame of four passes fires each event four times, no more.
    Listener().calls.clear();
    eng::Time::SetFixedFrameTime(2);
    Step();
    // The frame runs from 1.017 s to 3.017 s, so starts fall at 1.5, 2.0, 2.5 and 3.0 and Pings at
    // 1.25, 1.75, 2.25 and 2.75.
    EXPECT_EQ(count("Say start"), 4);
    EXPECT_EQ(count("Ping"), 4);
}

// One second covers about ten passes of the 0.1 s clip, and the event comes due in each, yet the
// log may name the method only once.
TEST_F(AnimatorTest, MissingReceiverIsLoggedOnceAcrossLoops) {
    LogCapture log;
    Build(R"("defaultClip": "Spin", "clips": [{"name": "Spin", "duration": 0.1, "loop": true,
             "events": [{"time": 0.05, "method": "Nobody"}]}])");
    Step(60);
    EXPECT_EQ(log.Count("\"Nobody\""), 1);
}

// One 0.5 s frame covers both events, so Kill destroys the object while Ping is still due in the
// same update. The animator must not go on using itself after the handler returns.
TEST_F(AnimatorTest, HandlerThatDestroysTheObjectEndsThePass) {
    Build(R"("defaultClip": "Pop", "clips": [{"name": "Pop", "duration": 1, "events": [
             {"time": 0.1, "method": "Kill"}, {"time": 0.2, "method": "Ping"}]}])");
    // The reference turns false once the object is gone, which a plain pointer could not show.
    eng::Ref<eng::SceneObject> ref(root);
    eng::Time::SetFixedFrameTime(0.5f);
    Step();
    EXPECT_FALSE(ref);
    // A further frame checks that the scene still updates with the object gone.
    Step();
}

// Forty frames are 0.667 s of unscaled time, enough to pass the event at 0.5 s, while a scaled
// clip stays at 0.
TEST_F(AnimatorTest, ScaledClipsFreezeAtTimeScaleZeroUnscaledOnesRunOn) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        Build(std::string(R"("unscaledTime": )") + (unscaled ? "true" : "false") +
              R"(, "defaultClip": "Pop", "clips": [{"name": "Pop", "duration": 1,
                 "events": [{"time": 0.5, "method": "Ping"}]}])");
        eng::Time::SetTimeScale(0);
        Step(40);
        EXPECT_EQ(Listener().calls.size(), unscaled ? 1u : 0u);
        // Put back, with the scene emptied, so the next round starts from normal time and a fresh
        // object.
        eng::Time::SetTimeScale(1);
        scene.Clear();
    }
}

// Each case breaks one rule of the data: an event after the clip's end, an unknown property, a
// vector with one number, a track without keys, a trigger that is a number. The first log line
// must name the file, the component and the offending part.
TEST_F(AnimatorTest, DataErrorsNameTheFileAndMember) {
    struct Case {
        const char* members;
        const char* expected;
    };
    const Case cases[] = {
        {R"("clips": [{"name": "A", "duration": 1, "events": [{"time": 2, "method": "Ping"}]}])",
         "outside the clip"},
        {R"("clips": [{"name": "A", "tracks": [{"property": "Wobble", "keys": [{"time": 0, "value": 1}]}]}])",
         "Wobble"},
        {R"("clips": [{"name": "A", "tracks": [{"property": "Scale", "keys": [{"time": 0, "value": [2]}]}]}])",
         "[x, y, z]"},
        {R"("clips": [{"name": "A", "tracks": [{"property": "Position", "keys": []}]}])", "keys"},
        {R"("triggers": {"Show": 3})", "Show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // Made inside the loop and before Build, so the first line belongs to this case.
        LogCapture log;
        Build(c.members);
        // Stops the test here when nothing was logged, since the checks below index the first
        // line.
        ASSERT_GE(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Anim.json"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("Animator"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.expected), std::string::npos) << log.Lines()[0];
        scene.Clear();
    }
}
