/*
 * Puts a table of moving parts through one check: each must move while the level runs, stand still
 * in the other game steps, and go on without a jump. Movers lists a builder for each part, which
 * returns the object whose pose shows the motion, and Pose and Distance turn that motion into one
 * number. The builders hang their objects under the fixture's current level, so the loop can clear
 * a mover away by destroying the level and making a new one. The second test runs the same table
 * with no game view and expects no motion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Instantiate.h"
#include "game/cleaning/obstacles/TavrinCollect.h"
#include "game/cleaning/obstacles/TavrinCup.h"
#include "game/cleaning/obstacles/TavrinFlipComponent.h"
#include "game/cleaning/obstacles/TavrinHammerComponent.h"
#include "game/cleaning/obstacles/TavrinItemRotate.h"
#include "game/cleaning/obstacles/TavrinMoveLeftRight.h"
#include "game/cleaning/obstacles/TavrinMoveUpDown.h"
#include "game/cleaning/obstacles/TavrinPendulum.h"
#include "game/cleaning/obstacles/TavrinRotateAndWaitComponent.h"
#include "game/cleaning/obstacles/TavrinRotateAroundComponent.h"
#include "game/cleaning/obstacles/TavrinRotateVelocityComponent.h"
#include "game/core/utils/WaitTime.h"
#include "tests/game/cleaning/obstacles/MoversFixture.h"

namespace test {
namespace {

using game::GameStep;

// Where a moving part stands: its world position and its rotation, side by side.
std::vector<float> Pose(const eng::SceneObject& object) {
    const glm::vec3 p = object.GetTransform().Position();
    // The rotation counts by its quaternion parts, not in degrees: a turn of 10 degrees from rest
    // about one axis gives a distance of about 0.087.
    const glm::quat q = object.GetTransform().Rotation();
    return {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
}
float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    // The plain distance over the shared length, which is seven numbers for two poses.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}

class FreezeTest : public MoversFixture {
  protected:
    struct Mover {
        // Shown in the trace when a check fails, and also used to pick the wider limit for the
        // wheel.
        std::string name;
        // Builds the mover on the level and answers the object whose pose shows its motion.
        std::function<eng::SceneObject*()> make;
    };

    // Objects are siblings under the level, so a hint or an anchor made here does not move along
    // with its mover.
    eng::SceneObject* Object(const char* name, glm::vec3 at = glm::vec3(0)) {
        eng::SceneObject* o = world->Scene().CreateObject(name, level);
        o->GetTransform().SetPosition(at);
        return o;
    }

    std::vector<Mover> Movers() {
        // The builders capture the fixture by reference, so the table must not outlive the test it
        // was made in.
        return {
            {"slider",
             [&] {
                 eng::SceneObject* o = Object("Slider");
                 auto* slider = o->AddComponent<game::TavrinMoveLeftRight>();
                 slider->moveSpeed = 1;
                 // The hints mark a path from x = -2 to x = 2, and the slider starts in its
                 // middle.
                 slider->leftHint.Reset(Object("Left", {-2, 0, 0}));
                 slider->centerHint.Reset(Object("Centre"));
                 slider->rightHint.Reset(Object("Right", {2, 0, 0}));
                 return o;
             }},
            {"pendulum",
             [&] {
                 eng::SceneObject* o = Object("Bob", {1.5f, 1, 0});
                 // The bob at (1.5, 1) hangs 2.5 from the anchor at (0, 3), about 37 degrees off
                 // the vertical, so it has a swing to make from the first frame.
                 o->AddComponent<game::TavrinPendulum>()->m_anchor.Reset(Object("Anchor", {0, 3, 0}));
                 return o;
             }},
            {"flip",
             [&] {
                 eng::SceneObject* o = Object("Wiper");
                 o->AddComponent<game::TavrinFlipComponent>();
                 return o;
             }},
            {"rotor",
             [&] {
                 eng::SceneObject* o = Object("Fan");
                 o->AddComponent<game::TavrinRotateAroundComponent>();
                 return o;
             }},
            {"hammer",
             [&] {
                 eng::SceneObject* o = Object("Hammer");
                 // A hammer stands still during its wait. With 0.1 s it is already falling when
                 // the test first measures after 0.25 s.
                 o->AddComponent<game::TavrinHammerComponent>()->waitTime = 0.1f;
                 return o;
             }},
            {"lift",
             [&] {
                 eng::SceneObject* shaft = Object("Shaft");
                 // The shaft is 6 tall and the lift 1, so the lift's middle can travel 2.5 either
                 // way and meets no end during the test.
                 Box(*shaft, {1, 6});
                 eng::SceneObject* o = Object("Lift");
                 Box(*o, {1, 1});
                 o->AddComponent<game::TavrinMoveUpDown>()->container.Reset(shaft);
                 return o;
             }},
            {"turntable",
             [&] {
                 eng::SceneObject* o = Object("Turntable");
                 o->AddComponent<game::TavrinRotateAndWaitComponent>();
                 return o;
             }},
            {"spinner",
             [&] {
                 eng::SceneObject* o = Object("Spinner");
                 // Without an axis the spinner would not turn at all.
                 o->AddComponent<game::TavrinRotateVelocityComponent>()->rotateAxis = {0, 0, 1};
                 return o;
             }},
            {"item",
             [&] {
                 eng::SceneObject* o = Object("Gem");
                 o->AddComponent<game::TavrinItemRotate>();
                 return o;
             }},
            {"wheel",
             [&] {
                 eng::SceneObject* plank = Object("Plank");
                 // The plank falls to the right. Its top is about 0.5 high at x = -2, so the wheel
                 // placed at 1.0 starts above it and rolls towards positive x.
                 plank->GetTransform().SetLocalEulerAngles({0, 0, -10});
                 plank->AddComponent<eng::BoxCollider>()->SetSize({10, 0.3f, 1});
                 eng::SceneObject* o = eng::Instantiate("Tavrin/Prefabs/LevelItems/Wheel", level);
                 o->GetTransform().SetPosition({-2, 1.0f, 0});
                 return o;
             }},
            {"cup",
             [&] {
                 eng::SceneObject* juice = Object("Juice");
                 auto* cup = Object("Cup")->AddComponent<game::TavrinCup>();
                 cup->ndJuice.Reset(juice);
                 // Scale is no pose; the pour is watched through the juice's top instead.
                 eng::SceneObject* top = world->Scene().CreateObject("Top", juice);
                 top->GetTransform().SetLocalPosition({0, 1, 0});
                 // The cup empties its juice when it starts, so that frame must pass before the
                 // pour begins.
                 world->Step();
                 // The juice grows from 0 to 1 in 3 s, and the child at local height 1 rises with
                 // it by a third of a unit per second. The pour is long enough to be still going
                 // on when the level resumes.
                 cup->StartPour(1.0f, 3.0f);
                 return top;
             }},
            {"road",
             [&] {
                 eng::SceneObject* road = Object("Road", {0, -3, 0});
                 auto* collect = Object("Collect")->AddComponent<game::TavrinCollect>();
                 collect->bottomRoad.Reset(road);
                 // The road needs this call to move. It rises towards height 0 and is still on its
                 // way after 0.3 s, so the checks catch it in motion.
                 collect->ShowRoad();
                 return road;
             }},
        };
    }
};

TEST_F(FreezeTest, EveryMoverFreezesWhileTheLevelDoesNotRunAndGoesOnFromWhereItStopped) {
    for (const Mover& mover : Movers()) {
        SCOPED_TRACE(mover.name);
        view->gameStep = GameStep::Start;
        eng::SceneObject* object = mover.make();
        ASSERT_NE(object, nullptr);
        const std::vector<float> start = Pose(*object);
        world->StepSeconds(0.25f);
        // The way from here to the next pose, three running frames, is the measure for the three
        // frames after the pause.
        const std::vector<float> before = Pose(*object);
        world->Step(3);
        const std::vector<float> moved = Pose(*object);
        EXPECT_GT(Distance(moved, start), 1e-3f) << "moves while the level runs";
        // Each frozen step is compared with the same pose, so a slow drift would add up over the
        // 0.9 s and show.
        for (GameStep frozen : {GameStep::Pause, GameStep::End, GameStep::TapToStart}) {
            view->gameStep = frozen;
            world->StepSeconds(0.3f);
            // A wheel may finish the physics step it is in before it holds.
            EXPECT_LT(Distance(Pose(*object), moved), mover.name == "wheel" ? 0.05f : 1e-6f) << int(frozen);
        }
        const std::vector<float> held = Pose(*object);
        view->gameStep = GameStep::Start;
        world->Step(3);
        const float resumed = Distance(Pose(*object), held);
        EXPECT_GT(resumed, 0.0f) << "moves again";
        // About as far as in the three frames before it stopped: no jump, no fresh start.
        EXPECT_LT(resumed, 2 * Distance(moved, before) + 1e-3f) << "from where it stopped";
        // Takes the mover and its helpers away, so that a plank or shaft left behind cannot get in
        // the way of the next one.
        world->Scene().DestroyImmediate(level);
        level = world->Scene().CreateObject("Level");
    }
}

TEST_F(FreezeTest, WithoutAGameViewNothingMoves) {
    // Only the static reference is emptied. The view itself still exists and its gameStep is
    // unchanged.
    game::TavrinGameView::instance.Reset();
    // Here the level is not cleared between movers, so all twelve stand in it together by the end.
    for (const Mover& mover : Movers()) {
        SCOPED_TRACE(mover.name);
        eng::SceneObject* object = mover.make();
        const std::vector<float> start = Pose(*object);
        world->StepSeconds(0.3f);
        // The wheel gets no wider limit here, since it has never been set rolling and has no
        // physics step to finish.
        EXPECT_LT(Distance(Pose(*object), start), 1e-6f);
    }
}

}  // namespace
}  // namespace test
