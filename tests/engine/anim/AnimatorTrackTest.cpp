/*
 * Checks how animator clips turn keys into changes on scene objects: position, scale, rotation,
 * activity and colour, along with triggers and the hand-over to a next clip. Most tests describe
 * the clips as JSON, build the object through the fixture, step a known number of frames and read
 * the object back. The last one samples a track directly, with no scene. Expected values follow
 * from the frame count divided by 60.
 */
#include "tests/engine/anim/AnimatorFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

// Idle holds the child at the origin with a single key, and Slide moves it away and names Idle as
// its next clip. The scale track stops at 0.5 s in a clip of 1 s, so the second half shows what a
// finished track does. Idle has no scale or rotation track, so the return to it is checked by
// position alone.
const char* SlideAnimator = R"("defaultClip": "Idle", "triggers": {"Show": "Slide"}, "clips": [
    {"name": "Idle", "loop": true, "tracks": [{"path": "Child", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "Slide", "duration": 1, "next": "Idle", "tracks": [
      {"path": "Child", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [120, -60, 0]}]},
      {"path": "Child", "property": "Scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 1]}]},
      {"path": "Child", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]}]}])";

}  // namespace

TEST_F(AnimatorTest, TriggerPlaysItsClipAndMovesTheChildAlongTheKeys) {
    Build(SlideAnimator);
    Step(10);
    EXPECT_EQ(Anim().CurrentClip()->name, "Idle");
    EXPECT_EQ(Child().GetTransform().LocalPosition(), glm::vec3(0));

    Anim().SetTrigger("Show");
    // A quarter of the way gives x = 120 * 0.25 = 30, y = -60 * 0.25 = -15 and z rotation 90 *
    // 0.25 = 22.5. The scale track is half done by then, so it is 1.5.
    Step(15);  // 0.25 s into the slide
    EXPECT_EQ(Anim().CurrentClip()->name, "Slide");
    EXPECT_NEAR(Child().GetTransform().LocalPosition().x, 30, 1e-3);
    EXPECT_NEAR(Child().GetTransform().LocalPosition().y, -15, 1e-3);
    EXPECT_NEAR(Child().GetTransform().LocalScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(Child().GetTransform().LocalEulerAngles().z, 22.5f, 1e-2);
    Step(15);  // 0.5 s
    EXPECT_NEAR(Child().GetTransform().LocalPosition().x, 60, 1e-3);
    EXPECT_NEAR(Child().GetTransform().LocalScale().x, 2, 1e-4);
    Step(15);  // 0.75 s: the scale track has ended and holds its last key
    EXPECT_NEAR(Child().GetTransform().LocalPosition().x, 90, 1e-3);
    EXPECT_NEAR(Child().GetTransform().LocalScale().x, 2, 1e-4);

    // At the end the slide hands over to its next clip, which puts the child back.
    Step(16);
    // By now 61 frames have passed since the trigger, one more than the clip's 60, so a rounding
    // error in the summed time can't leave the slide unfinished.
    EXPECT_EQ(Anim().CurrentClip()->name, "Idle");
    Step();
    EXPECT_EQ(Child().GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsItAndUnknownTriggersAreLogged) {
    LogCapture log;
    Build(SlideAnimator);
    Anim().SetTrigger("Show");
    // Both calls come before the next step, so the animator never gets a frame in which the
    // trigger is set.
    Anim().ResetTrigger("Show");
    Step(5);
    EXPECT_EQ(Anim().CurrentClip()->name, "Idle");

    Anim().SetTrigger("Hide");
    Anim().SetTrigger("Hide");
    Step();
    // Two calls with the same unknown name give one line, so a trigger sent over and over doesn't
    // flood the log.
    EXPECT_EQ(log.Count("no trigger \"Hide\""), 1);
    EXPECT_EQ(Anim().CurrentClip()->name, "Idle");

    // Templates reach the animator by method name too.
    EXPECT_TRUE(eng::TypeRegistry::Instance().Invoke(Anim(), "SetTrigger", "Show"));
    Step();
    EXPECT_EQ(Anim().CurrentClip()->name, "Slide");
}

TEST_F(AnimatorTest, ActivityKeysToggleAChild) {
    Build(R"("defaultClip": "Blink", "clips": [{"name": "Blink", "duration": 1, "tracks": [
             {"path": "Child", "property": "Active", "keys": [
               {"time": 0, "value": false}, {"time": 0.5, "value": true}, {"time": 0.9, "value": false}]}]}])");
    Step();
    EXPECT_FALSE(Child().ActiveSelf());
    // The checks fall on frames 29 and 31, either side of the key at 0.5 s. Frame 30 would land on
    // the key itself, where rounding could decide the result.
    Step(28);  // 0.483 s
    EXPECT_FALSE(Child().ActiveSelf());
    Step(2);  // 0.517 s
    EXPECT_TRUE(Child().ActiveSelf());
    Step(30);  // the end
    EXPECT_FALSE(Child().ActiveSelf());
}

TEST_F(AnimatorTest, ColourTrackReachesColourTargets) {
    // With no path the track acts on the animator's own object, where the listener is. The two
    // keys also cover both ways to write a colour, as an array and as a hex string; halfway
    // between 1 and 0 is 0.5.
    Build(R"("defaultClip": "Fade", "clips": [{"name": "Fade", "duration": 1, "tracks": [
             {"property": "Color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": "#00000000"}]}]}])");
    Step(30);
    EXPECT_NEAR(Listener().color.r, 0.5f, 1e-4);
    EXPECT_NEAR(Listener().color.a, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, MissingTrackObjectIsLoggedAndSkipped) {
    LogCapture log;
    Build(R"("defaultClip": "Move", "clips": [{"name": "Move", "duration": 1, "tracks": [
             {"path": "Ghost", "property": "Position", "keys": [{"time": 0, "value": [5, 5, 5]}]},
             {"path": "Other", "property": "Position", "keys": [{"time": 0, "value": [7, 0, 0]}]}]}])");
    Step(3);
    // Three frames give one line, not three. Ghost comes first in the list, so the moved Other
    // shows that the tracks after a missing object still run.
    EXPECT_EQ(log.Count("\"Ghost\""), 1);
    EXPECT_EQ(root->FindChild("Other")->GetTransform().LocalPosition().x, 7);
}

TEST(AnimationTrack, SamplesLinearlyStepsAndHoldsTheEnds) {
    eng::AnimationTrack track;
    track.property = eng::AnimatedProperty::Position;
    // The flag on a key governs the stretch that starts at it: from 0.5 to 1 the value is blended,
    // so 0.75 gives 15, while the key at 1 holds 20 until 2, where it jumps to 40. Times before
    // the first key or after the last give that key's value.
    track.keys = {{0.5f, glm::vec4(10), false}, {1.0f, glm::vec4(20), true}, {2.0f, glm::vec4(40), false}};
    struct Case {
        float time;
        float x;
    };
    for (const Case& c : {Case{0, 10}, Case{0.5f, 10}, Case{0.75f, 15}, Case{1, 20}, Case{1.5f, 20},
                          Case{1.99f, 20}, Case{2, 40}, Case{5, 40}}) {
        EXPECT_FLOAT_EQ(track.Sample(c.time).x, c.x) << "at " << c.time;
    }
}
