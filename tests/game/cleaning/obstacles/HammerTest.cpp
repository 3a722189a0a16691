/*
 * Checks the hammer's tween against a formula written out separately in CycleAngle. Played reads
 * how far the hammer's sequence has run and Angle how far the hammer is turned, so the expected
 * angle is worked out from the tween's own time and not from the world's clock. The other tests
 * check that this time stands still with the level, and that the tween ends with its component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/cleaning/obstacles/TavrinHammerComponent.h"
#include "tests/game/cleaning/obstacles/MoversFixture.h"

namespace test {
namespace {

using game::GameStep;
using game::TavrinHammerComponent;

// The hammer's z angle t seconds into its cycle, as a player should see it: stand, fall flat
// (speeding up), bounce up by ten degrees and back, rest, rise (slowing down).
float CycleAngle(float t, float s, float fallSpeed, float upSpeed, float wait) {
    // The time runs on over several cycles, so it is first folded into one. With a wait of 0.6 and
    // both speeds 1 a cycle lasts 0.6 + 0.6 + 0.2 + 0.3 = 1.7 s, and 2.0 s becomes 0.3 s, still in
    // the wait.
    t = std::fmod(t, wait + 0.6f / fallSpeed + 0.2f + 0.3f / upSpeed);
    // Reads t by reference, so t must already be the time since the current phase began.
    auto part = [&](float length, eng::Ease ease) {
        const float p = eng::EaseValue(ease, t / length);
        t -= length;
        return p;
    };
    if (t < wait) return 0;
    t -= wait;
    // With a wait of 0.6 and speed 1, 0.75 s into the cycle is half way through the fall: the
    // eased share is 0.25 and the angle 22.5 degrees.
    if (t < 0.3f / fallSpeed) return 90 * s * part(0.3f / fallSpeed, eng::Ease::InQuad);
    t -= 0.3f / fallSpeed;
    // The bounce slows towards its top: half way through, three quarters of the ten degrees are
    // done and the angle is 82.5.
    if (t < 0.15f / fallSpeed) return s * (90 - 10 * part(0.15f / fallSpeed, eng::Ease::OutQuad));
    t -= 0.15f / fallSpeed;
    if (t < 0.15f / fallSpeed) return s * (80 + 10 * part(0.15f / fallSpeed, eng::Ease::OutQuad));
    t -= 0.15f / fallSpeed;
    if (t < 0.2f) return 90 * s;
    t -= 0.2f;
    // Needs no test of its own, since the folding above leaves at most 0.3 / upSpeed here.
    return 90 * s * (1 - part(0.3f / upSpeed, eng::Ease::OutQuad));
}

class HammerTest : public MoversFixture {
  protected:
    float Angle(const TavrinHammerComponent& hammer) const {
        // Brings the angle to between -180 and 180, so a hammer lying to the left reads -90 even
        // if the engine gives 270.
        return std::remainder(hammer.GetTransform().LocalEulerAngles().z, 360.0f);
    }
    float Played(const TavrinHammerComponent& hammer) const {
        // There is no sequence before the first running frame, which counts as 0 s played.
        const eng::Tween* seq = hammer.seq.Get();
        return seq ? seq->Elapsed() : 0.0f;
    }
};

TEST_F(HammerTest, ACycleFallsBouncesRestsAndRisesOnTime) {
    struct Case {
        bool isLeft;
        float fallSpeed;
        float upSpeed;
        float waitTime;
    };
    // The second case mirrors the first. The third changes both speeds and the wait, each
    // differently, so a mix-up between them would show; its cycle is 0.3 + 0.3 + 0.2 + 0.6 = 1.4
    // s.
    for (const Case& c : {Case{false, 1, 1, 0.6f}, Case{true, 1, 1, 0.6f}, Case{true, 2, 0.5f, 0.3f}}) {
        auto* hammer = Add<TavrinHammerComponent>("Hammer");
        hammer->isLeft = c.isLeft;
        hammer->fallSpeed = c.fallSpeed;
        hammer->upSpeed = c.upSpeed;
        hammer->waitTime = c.waitTime;
        const float s = c.isLeft ? -1.0f : 1.0f;
        world->Step();
        ASSERT_TRUE(hammer->started);
        ASSERT_TRUE(hammer->seq);
        const float cycle = hammer->CycleTime();
        EXPECT_NEAR(cycle, c.waitTime + 0.6f / c.fallSpeed + 0.2f + 0.3f / c.upSpeed, 1e-5f);
        float lowest = 0, highest = 0;
        // Two whole cycles, frame by frame.
        while (Played(*hammer) < 2 * cycle) {
            world->Step();
            // Read after the step, so that time and angle belong to the same frame.
            const float t = Played(*hammer);
            EXPECT_NEAR(Angle(*hammer), CycleAngle(t, s, c.fallSpeed, c.upSpeed, c.waitTime), 0.05f)
                << "at " << t << " s, left " << c.isLeft << ", fall speed " << c.fallSpeed;
            // The factor s turns a left hammer's angles positive, so both kinds must stay between
            // 0 and 90.
            lowest = std::min(lowest, Angle(*hammer) * s);
            highest = std::max(highest, Angle(*hammer) * s);
        }
        EXPECT_GE(lowest, -1e-3f) << "never swings the other way";
        EXPECT_NEAR(highest, 90.0f, 1e-3f) << "lies flat";
        world->Scene().DestroyImmediate(&hammer->GetSceneObject());
    }
}

TEST_F(HammerTest, TheCycleWaitsForTheLevelAndHoldsWhileItDoesNotRun) {
    view->gameStep = GameStep::TapToStart;
    auto* hammer = Add<TavrinHammerComponent>("Hammer");
    world->StepSeconds(1.0f);
    EXPECT_FALSE(hammer->started) << "starts on the first running frame";
    EXPECT_FALSE(hammer->seq);

    view->gameStep = GameStep::Start;
    world->Step();
    ASSERT_TRUE(hammer->started);
    // Into the fall.
    world->StepSeconds(0.75f);
    const float played = Played(*hammer);
    const float angle = Angle(*hammer);
    // The hammer must be caught in mid-fall: only there does the angle still grow after the pause,
    // as the last check expects.
    EXPECT_GT(angle, 5.0f);
    EXPECT_LT(angle, 85.0f);
    for (GameStep frozen : {GameStep::Pause, GameStep::End}) {
        view->gameStep = frozen;
        world->StepSeconds(0.5f);
        // Compared exactly, as a held tween must not advance by even one frame.
        EXPECT_EQ(Played(*hammer), played);
        EXPECT_EQ(Angle(*hammer), angle);
    }
    view->gameStep = GameStep::Start;
    world->Step(3);
    EXPECT_GT(Played(*hammer), played);
    EXPECT_LT(Played(*hammer), played + 0.1f) << "from where it stopped";
    EXPECT_GT(Angle(*hammer), angle);
}

TEST_F(HammerTest, DestroyingTheHammerEndsItsCycle) {
    auto* hammer = Add<TavrinHammerComponent>("Hammer");
    world->StepSeconds(0.75f);
    ASSERT_TRUE(hammer->seq);
    // The reference and the object are taken now, because the hammer may not be touched once it is
    // destroyed.
    eng::Ref<eng::Tween> seq = hammer->seq;
    eng::SceneObject& object = hammer->GetSceneObject();
    // The component goes, its object stays: nothing may turn the object any more.
    world->Scene().DestroyImmediate(hammer);
    world->Step();
    // Either is accepted: the reference has gone empty, or the tween is still there but no longer
    // active.
    EXPECT_FALSE(seq.Get() && seq->IsActive());
    const glm::quat at = object.GetTransform().LocalRotation();
    world->StepSeconds(1.0f);
    EXPECT_EQ(object.GetTransform().LocalRotation(), at);
}

}  // namespace
}  // namespace test
