/*
 * Turns a picture object through a Wheel component and checks the easing curve, the stopping angle
 * and the end callback. The fixture hands the picture over with InitWith; Rotate then starts a
 * turn, and stepping the world carries it on until IsRotating turns false.
 */
#include <gtest/gtest.h>

#include "game/dialog/luckyspin/Wheel.h"
#include "tests/game/dialog/DialogFixture.h"

using game::Wheel;

namespace test {
namespace {

class WheelTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        picture = world->Scene().CreateObject("WheelPicture");
        wheel = world->Scene().CreateObject("Wheel")->AddComponent<Wheel>();
        wheel->InitWith(picture);
    }
    float Angle() const { return picture->GetTransform().LocalEulerAngles().z; }

    eng::SceneObject* picture = nullptr;
    Wheel* wheel = nullptr;
};

// The curve crosses 1 between 0.9 and 0.93 of the time. For a 2 s turn that is between 1.8 and
// 1.86 s, which fits the window of 1.7 to 2 s checked in the next test.
TEST_F(WheelTest, TheEasingDipsFirstAndOvershootsBeforeTheEnd) {
    EXPECT_EQ(wheel->Eased(0), 0.0f);
    EXPECT_NEAR(wheel->Eased(1), 1.0f, 1e-6f);
    EXPECT_LT(wheel->Eased(0.05f), 0.0f);
    EXPECT_LT(wheel->Eased(0.9f), 1.0f);
    EXPECT_GT(wheel->Eased(0.93f), 1.0f);
}

TEST_F(WheelTest, StopsExactlyOnTheTargetAfterItsOvershootAndReportsOnce) {
    struct Case {
        float t;
        float target;
    };
    // Each target shows the same angle as t but lies on the negative side: 90 - 360 = -270, and
    // 450 - 3 * 360 = -630.
    const Case cases[] = {{90, -270}, {0, -360}, {450, -630}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // A turn starts from the angle the picture has, so each case needs it back at 0.
        picture->GetTransform().SetLocalEulerAngles({0, 0, 0});
        int ends = 0;
        wheel->Rotate(2.0f, c.t, 45, [&] { ++ends; });
        EXPECT_EQ(wheel->GetTargetRotation(), c.target);
        ASSERT_TRUE(wheel->IsRotating());
        float elapsed = 0;
        float lowest = 0;
        float highest = 0;
        // The limit of 3 s keeps a turn that never ends from hanging the test.
        while (wheel->IsRotating() && elapsed < 3) {
            world->Step();
            elapsed += world->FrameTime();
            // Unwrapped: the picture's angle answers modulo 360, the wheel's own record does not.
            lowest = std::min(lowest, wheel->lastRotation);
            highest = std::max(highest, wheel->lastRotation);
        }
        EXPECT_EQ(ends, 1);
        EXPECT_GT(elapsed, 1.7f);
        EXPECT_LT(elapsed, 2.0f) << "shortly before the turn's time";
        EXPECT_GT(highest, 0.0f) << "backs off a little first";
        EXPECT_GE(lowest, c.target) << "never shown past the target";
        EXPECT_EQ(wheel->lastRotation, c.target);
        // The remainder folds whole turns away: an answer of 90 against a target of -270 differs
        // by 360, which gives 0.
        EXPECT_NEAR(std::remainder(Angle() - c.target, 360.0f), 0.0f, 1e-2f);
        world->StepSeconds(0.5f);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(WheelTest, ARotateDuringATurnChangesNothing) {
    int first = 0, second = 0;
    wheel->Rotate(1.0f, 90, 45, [&] { ++first; });
    world->StepSeconds(0.3f);
    wheel->Rotate(5.0f, 200, 45, [&] { ++second; });
    EXPECT_EQ(wheel->GetTargetRotation(), -270.0f);
    world->StepSeconds(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(WheelTest, ATurnThatHasNoWayToGoStillEndsOnTime) {
    // From -270 a second turn to 90 has nothing to cover; it must not spin for ever.
    picture->GetTransform().SetLocalEulerAngles({0, 0, -270});
    int ends = 0;
    wheel->Rotate(1.0f, 90, 45, [&] { ++ends; });
    world->StepSeconds(1.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(wheel->IsRotating());
}

}  // namespace
}  // namespace test
