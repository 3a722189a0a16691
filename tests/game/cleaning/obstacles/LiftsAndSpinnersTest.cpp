/*
 * Checks how far lifts, turntables, spinners and items move for a given time. Most tests call
 * Advance by hand, so the number of steps is exact and the result can be worked out on paper;
 * others step the world to check that the engine makes the same calls at the right rate. The lift,
 * the turntable and the item depend on the time they are given, while a spinner turns by a fixed
 * amount per physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/cleaning/obstacles/TavrinItemRotate.h"
#include "game/cleaning/obstacles/TavrinMoveUpDown.h"
#include "game/cleaning/obstacles/TavrinRotateAndWaitComponent.h"
#include "game/cleaning/obstacles/TavrinRotateVelocityComponent.h"
#include "tests/game/cleaning/obstacles/MoversFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

// The angle in degrees, between -180 and 180.
float Signed(float degrees) {
    // Engine angles may come as 0 to 360, so 300 becomes -60 and can be compared with a negative
    // turn. Expected angles must stay under 180 for this to work.
    return std::remainder(degrees, 360.0f);
}

using LiftsAndSpinnersTest = MoversFixture;

TEST_F(LiftsAndSpinnersTest, ALiftRisesSlowlyToTheTopOfItsShaftAndDropsFastToTheBottom) {
    // A shaft 6 units tall from -3 to 3 and a lift 1 unit tall in its middle.
    eng::SceneObject* shaft = world->Scene().CreateObject("Shaft", level);
    Box(*shaft, {1.2f, 6});
    eng::SceneObject* object = world->Scene().CreateObject("Lift", level);
    Box(*object, {1, 1});
    auto* lift = object->AddComponent<game::TavrinMoveUpDown>();
    lift->container.Reset(shaft);
    // The lift reads its shaft's bounds in its first frame, so Advance is called only after it.
    // The top of a shaft 6 tall about the origin is 3.
    world->Step();
    ASSERT_FLOAT_EQ(lift->moveSpeed, 0.5f);
    EXPECT_FLOAT_EQ(lift->bounds.max.y, 3.0f);

    float previous = object->GetTransform().Position().y;
    float highest = previous, lowest = previous;
    int rising = 0, falling = 0;
    // From the middle to the top takes 5 s at 0.5, from there to the bottom 2.5 s at 2.
    for (int i = 0; i < 700; ++i) {  // 14 s of physics steps
        // The world is not stepped in this loop, so these calls alone move the lift.
        lift->Advance(Step);
        const float y = object->GetTransform().Position().y;
        const float speed = (y - previous) / Step;
        previous = y;
        if (speed > 0) {
            EXPECT_NEAR(speed, 0.5f, 1e-3f);
            ++rising;
        } else {
            // A step without any motion lands here too and fails, so the lift may not rest at an
            // end.
            EXPECT_NEAR(speed, -2.0f, 1e-3f);
            ++falling;
        }
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    // Within its shaft, give or take the step that finds an end.
    EXPECT_NEAR(highest, 2.5f, 0.05f);
    EXPECT_NEAR(lowest, -2.5f, 0.05f);
    // In 14 s it rises for 5 s, falls for 2.5 s and rises again for the remaining 6.5 s. That is
    // 11.5 s against 2.5 s, so a factor of 3 leaves a margin.
    EXPECT_GT(rising, 3 * falling) << "rises for four times as long as it falls";
}

TEST_F(LiftsAndSpinnersTest, ALiftWithoutAShaftSaysSoAndStays) {
    LogCapture log;
    eng::SceneObject* object = world->Scene().CreateObject("Lift", level);
    Box(*object, {1, 1});
    object->AddComponent<game::TavrinMoveUpDown>();
    world->StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("TavrinMoveUpDown on Lift needs"));
    // Compared exactly, since a lift without bounds must not move at all.
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0));
}

TEST_F(LiftsAndSpinnersTest, ATurntableTurnsItsSpeedTimesTheStepEachStepAndNeverWaits) {
    struct Case {
        float speed;
        int steps;
        float angle;
    };
    // The angle is speed x 0.02 s x steps: 60 x 0.02 is 1.2 for one step, and 200 x 0.02 x 40 is
    // 160.
    for (const Case& c : {Case{60, 1, 1.2f}, Case{60, 50, 60}, Case{-90, 25, -45}, Case{200, 40, 160}}) {
        auto* table = Add<game::TavrinRotateAndWaitComponent>("Turntable");
        table->rotateSpeed = c.speed;
        for (int i = 0; i < c.steps; ++i) table->Advance(Step);
        EXPECT_NEAR(table->rotation, c.angle, 1e-3f) << c.speed << " x " << c.steps;
        // The running total and the object's real angle are checked separately, as one could be
        // right without the other.
        EXPECT_NEAR(Signed(table->GetTransform().LocalEulerAngles().y), c.angle, 1e-2f);
        world->Scene().DestroyImmediate(&table->GetSceneObject());
    }
}

TEST_F(LiftsAndSpinnersTest, ASpinnerTurnsOneAndAFifthOfItsSpeedEachStepAboutItsOwnAxis) {
    struct Case {
        glm::vec3 axis;
        float speed;
        int steps;
        glm::vec3 angles;  // Euler degrees after the steps
    };
    const Case cases[] = {
        {{0, 0, 1}, 5, 1, {0, 0, 6}},     {{0, 0, 1}, 5, 10, {0, 0, 60}},
        {{0, 3, 0}, 1, 25, {0, 30, 0}},                                    // the axis's length does not count
        {{1, 0, 0}, -10, 5, {-60, 0, 0}}, {{0, 0, 0}, 50, 10, {0, 0, 0}},  // no axis, no turn
    };
    for (const Case& c : cases) {
        auto* spinner = Add<game::TavrinRotateVelocityComponent>("Spinner");
        spinner->rotateAxis = c.axis;
        spinner->rotateSpeed = c.speed;
        // Takes no time step, so only the number of calls decides the angle.
        for (int i = 0; i < c.steps; ++i) spinner->Advance();
        const glm::vec3 angles = spinner->GetTransform().LocalEulerAngles();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(Signed(angles[k]), c.angles[k], 1e-2f) << c.speed << " axis " << k;
        world->Scene().DestroyImmediate(&spinner->GetSceneObject());
    }
    // Over a second of play it has taken one turn per physics step, whatever the frame rate.
    for (float frame : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        TestWorldOptions options;
        options.frameTime = frame;
        // The fixture's world is replaced in each pass. The view and the static instance point
        // into the old one, so both must be set again before anything is stepped.
        unitBox.reset();
        world = std::make_unique<TestWorld>(options);
        view = world->Scene().CreateObject("View")->AddComponent<game::TavrinGameView>();
        view->SetEnabled(false);
        game::TavrinGameView::instance = view;
        view->gameStep = game::GameStep::Start;
        // Made at the root of the scene, because level still refers to an object of the world that
        // has gone.
        auto* spinner =
            world->Scene().CreateObject("Spinner")->AddComponent<game::TavrinRotateVelocityComponent>();
        spinner->rotateAxis = {0, 0, 1};
        spinner->rotateSpeed = 0.5f;  // 0.6 degrees a step
        world->StepSeconds(1.0f);
        // 50 physics steps of 0.6 degrees make 30. The tolerance allows for one step more or less,
        // as frames and physics steps need not end together.
        EXPECT_NEAR(Signed(spinner->GetTransform().LocalEulerAngles().z), 30.0f, 0.61f) << frame;
    }
}

TEST_F(LiftsAndSpinnersTest, AnItemTurnsBySpeedTimesTheFrameTime) {
    auto* item = Add<game::TavrinItemRotate>("Gem");
    EXPECT_EQ(item->RotateSpeed, glm::vec3(0, 40, 0));
    // 40 degrees a second for half a second makes 20, and the second of play below adds to that.
    item->Advance(0.5f);
    EXPECT_NEAR(Signed(item->GetTransform().LocalEulerAngles().y), 20.0f, 1e-3f);
    // Over a second of frames, 40 degrees.
    world->StepSeconds(1.0f);
    // 20 + 40 = 60. One degree is 0.025 s of turning, enough to cover a frame more or less.
    EXPECT_NEAR(Signed(item->GetTransform().LocalEulerAngles().y), 60.0f, 1.0f);
}

}  // namespace
}  // namespace test
