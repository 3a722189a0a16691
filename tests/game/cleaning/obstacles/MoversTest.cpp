/*
 * Checks the moving obstacles of a level: the slider between its hints, the flip, the rotor and
 * the pendulum. Their motion is driven in two ways. Most tests step the world, where the movers
 * run only while the game view's gameStep is Start. Where exact positions per step matter, the
 * test sets Pause, so the world would not move the part as well, and calls Advance itself with the
 * fixed step of 0.02 s. The view is found through TavrinGameView::instance, which the fixture
 * sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/cleaning/obstacles/TavrinFlipComponent.h"
#include "game/cleaning/obstacles/TavrinMoveLeftRight.h"
#include "game/cleaning/obstacles/TavrinPendulum.h"
#include "game/cleaning/obstacles/TavrinRotateAroundComponent.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/utils/WaitTime.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "tests/game/cleaning/obstacles/MoversFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace test {
namespace {

using game::GameStep;

// Adds a builder for sliders to the shared fixture. The hints carry the wait times for their ends,
// so a test chooses the right-hand wait through the argument, while the left end waits 0.25 s.
class MoversTest : public MoversFixture {
  protected:
    // A slider between hints at -d/2 and d/2 (the centre hint at 0) on the level.
    game::TavrinMoveLeftRight* Slider(float distance, float rightWait = 0.5f, bool withCentre = true) {
        // Slider and hints are all children of the level, so their local positions share one frame
        // and can be compared directly.
        eng::SceneObject* object = world->Scene().CreateObject("Slider", level);
        auto hint = [&](const char* name, float x, float wait) {
            eng::SceneObject* h = world->Scene().CreateObject(name, level);
            h->GetTransform().SetLocalPosition({x, 0, 0});
            h->AddComponent<game::WaitTime>()->time = wait;
            return h;
        };
        auto* slider = object->AddComponent<game::TavrinMoveLeftRight>();
        slider->leftHint.Reset(hint("Left", -distance / 2, 0.25f));
        // Left out, the centre hint reference stays empty, which is the incomplete setup the lack
        // hint test needs.
        if (withCentre) slider->centerHint.Reset(hint("Centre", 0, 0));
        slider->rightHint.Reset(hint("Right", distance / 2, rightWait));
        return slider;
    }
};

TEST_F(MoversTest, TheRailStretchesToTheHintsAndTheHintsHide) {
    struct Case {
        float distance;
        float scale;
    };
    // The rail's scale is the distance between the hints over 7.3: 14.6 / 7.3 = 2 and 3.65 / 7.3 =
    // 0.5.
    for (const Case& c : {Case{7.3f, 1.0f}, Case{14.6f, 2.0f}, Case{3.65f, 0.5f}}) {
        game::TavrinMoveLeftRight* slider = Slider(c.distance);
        // The first step is what builds the rail and hides the hints, so nothing about them can be
        // checked before it.
        world->Step();
        ASSERT_TRUE(slider->rail) << c.distance;
        EXPECT_EQ(slider->rail->Parent(), level) << "beside the slider";
        EXPECT_NEAR(slider->rail->GetTransform().LocalScale().x, c.scale, 1e-5f);
        // The hints lie at -d/2 and d/2, so the middle of the rail is 0 whatever the distance.
        EXPECT_EQ(slider->rail->GetTransform().LocalPosition(), glm::vec3(0));
        EXPECT_FALSE(slider->leftHint->ActiveSelf());
        EXPECT_FALSE(slider->rightHint->ActiveSelf());
        EXPECT_EQ(slider->moveDir, glm::vec3(1, 0, 0));
        // Destroyed at once, so the world's step for the next distance does not run this slider
        // again.
        world->Scene().DestroyImmediate(&slider->GetSceneObject());
    }
}

TEST_F(MoversTest, ASliderOvershootingItsEndEndsAsFarInsideAndWaitsTheHintsTime) {
    game::TavrinMoveLeftRight* slider = Slider(7.3f, 0.5f);
    // One step of the world lets the slider read its hints; rightHintPosX is needed below.
    world->Step();
    view->gameStep = GameStep::Pause;  // steps by hand from here
    const float right = slider->rightHintPosX;
    // One step of 0.15 from 0.05 short of the end overshoots it by 0.1.
    slider->GetTransform().SetLocalPosition({right - 0.05f, 0, 0});
    slider->moveSpeed = 0.15f / Step;
    slider->Advance(Step);
    // The overshoot is mirrored at the end: right + 0.1 becomes right - 0.1. The speed changes
    // sign in the same step, and the wait is loaded from the right hint.
    EXPECT_NEAR(slider->GetTransform().LocalPosition().x, right - 0.1f, 1e-4f);
    EXPECT_LT(slider->moveSpeed, 0.0f);
    EXPECT_EQ(slider->waitTime, 0.5f);
    const float at = slider->GetTransform().LocalPosition().x;
    for (int i = 0; i < 24; ++i) slider->Advance(Step);  // 0.48 s
    EXPECT_EQ(slider->GetTransform().LocalPosition().x, at) << "waits out the hint's time";
    // 24 steps make 0.48 s, still inside the wait of 0.5 s. Three more reach 0.54 s, so the wait
    // is over and at least one step has moved it.
    for (int i = 0; i < 3; ++i) slider->Advance(Step);
    EXPECT_LT(slider->GetTransform().LocalPosition().x, at) << "and comes back";
}

TEST_F(MoversTest, ASliderRunsBetweenItsHintsOnlyWhileTheLevelRuns) {
    game::TavrinMoveLeftRight* slider = Slider(2.0f, 0.0f);
    slider->moveSpeed = 2.0f;
    view->gameStep = GameStep::TapToStart;
    world->StepSeconds(0.5f);
    EXPECT_EQ(slider->GetTransform().LocalPosition().x, 0.0f) << "still before the first tap";
    view->gameStep = GameStep::Start;
    float lowest = 0, highest = 0;
    // 300 steps are 6 s. At 2 units a second the 2 units between the hints take 1 s, so even with
    // the left wait of 0.25 s both ends are reached more than once.
    for (int i = 0; i < 300; ++i) {
        world->Step();
        lowest = std::min(lowest, slider->GetTransform().LocalPosition().x);
        highest = std::max(highest, slider->GetTransform().LocalPosition().x);
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    // A step covers 0.04, so the slider may turn without landing exactly on an end; 0.9 leaves
    // room for that, while the limits of 1 above allow no overshoot.
    EXPECT_GT(highest, 0.9f);
    EXPECT_LT(lowest, -0.9f);
    // The level is still running here, so it is Stop itself that holds the slider and not the game
    // step.
    slider->Stop();
    const glm::vec3 at = slider->GetTransform().LocalPosition();
    world->StepSeconds(0.5f);
    EXPECT_EQ(slider->GetTransform().LocalPosition(), at) << "stopped for good";
}

TEST_F(MoversTest, ASliderWithoutAllItsHintsOpensTheLackHintNoticeAndStays) {
    game::RegisterDialogStackComponents();
    // The canvas is created under the name DialogManager gives for it, so that the notice has
    // somewhere to open.
    eng::SceneObject* canvas = world->Scene().CreateObject(game::DialogManager::CanvasName);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    game::TavrinMoveLeftRight* slider = Slider(7.3f, 0.5f, false);
    world->StepSeconds(0.5f);
    const auto& stack = game::DialogManager::Instance()->dialogStack;
    // The slider has been stepped for half a second by now, and still the notice was opened once
    // and not once a step.
    ASSERT_EQ(stack.size(), 1u);
    auto* notice = stack[0]->GetComponent<game::NoticeComponent>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->lbInfo->text, "lack hint");
    EXPECT_FALSE(slider->rail);
    EXPECT_EQ(slider->GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(MoversTest, TheFlipSwingsFromMinusNinetyToNinetyInOneUnitAndBackInTheNext) {
    auto* flip = world->Scene().CreateObject("Wiper", level)->AddComponent<game::TavrinFlipComponent>();
    view->gameStep = GameStep::Pause;
    // The transform answers angles in [0, 360).
    auto z = [&] { return std::remainder(flip->GetTransform().LocalEulerAngles().z, 360.0f); };
    struct Sample {
        int steps;  // of 0.02 s, counted from the start
        float z;
    };
    // The angle is -90 + 180 * PingPong(time, 1). One step gives -90 + 180 * 0.02 = -86.4; 75
    // steps are 1.5, folded back to 0.5, which is 0 degrees on the way back.
    const Sample samples[] = {{1, -86.4f}, {25, -0.0f}, {50, 90.0f}, {75, 0.0f}, {100, -90.0f}, {125, 0.0f}};
    int done = 0;
    for (const Sample& s : samples) {
        // `done` runs on across the samples, so each one adds only the steps since the last.
        for (; done < s.steps; ++done) flip->Advance(Step);
        EXPECT_NEAR(z(), s.z, 0.05f) << s.steps;
    }
    // With length 1 a full there-and-back is 2, so 2.5 is 0.5 into the next round. At 1.0 the
    // value is the peak itself and does not wrap to 0.
    EXPECT_EQ(game::TavrinFlipComponent::PingPong(2.5f, 1), 0.5f);
    EXPECT_EQ(game::TavrinFlipComponent::PingPong(1.0f, 1), 1.0f);
}

TEST_F(MoversTest, MoversFreezeWhileTheLevelDoesNotRunAndResumeWhereTheyStopped) {
    auto* flip = world->Scene().CreateObject("Wiper", level)->AddComponent<game::TavrinFlipComponent>();
    auto* rotor =
        world->Scene().CreateObject("Fan", level)->AddComponent<game::TavrinRotateAroundComponent>();
    world->StepSeconds(0.3f);
    const float flipTime = flip->elpasedTime;
    const float flipZ = flip->GetTransform().LocalEulerAngles().z;
    const float rotorAngle = rotor->rotation;
    EXPECT_GT(flipTime, 0.0f);
    for (GameStep frozen : {GameStep::Pause, GameStep::End, GameStep::TapToStart}) {
        view->gameStep = frozen;
        world->StepSeconds(0.5f);
        EXPECT_EQ(flip->elpasedTime, flipTime);
        EXPECT_EQ(flip->GetTransform().LocalEulerAngles().z, flipZ);
        EXPECT_EQ(rotor->rotation, rotorAngle);
    }
    view->gameStep = GameStep::Start;
    world->Step(2);
    EXPECT_GT(flip->elpasedTime, flipTime);
    // Two steps add about 0.04. Had the 1.5 s spent frozen been counted, the time would have
    // jumped far past the 0.1 allowed.
    EXPECT_LT(flip->elpasedTime, flipTime + 0.1f) << "from where it stopped";

    // Without a game view nothing moves either.
    game::TavrinGameView::instance.Reset();
    const float later = flip->elpasedTime;
    world->StepSeconds(0.2f);
    EXPECT_EQ(flip->elpasedTime, later);
}

TEST_F(MoversTest, ARotorNeverPassesItsMaximumAndPausesAtEachEnd) {
    auto* rotor =
        world->Scene().CreateObject("Fan", level)->AddComponent<game::TavrinRotateAroundComponent>();
    rotor->maxAngle = 30;
    // At 0.02 s a step this is 4 degrees, which does not divide 30: counted up from 0 it would go
    // from 28 to 32. The rotation must be cut to the maximum for the exact comparisons below to
    // hold.
    rotor->rotateSpeed = 200;
    rotor->waitTime = 0.2f;
    float lowest = 0, highest = 0;
    int heldAtTop = 0;
    for (int i = 0; i < 400; ++i) {
        world->Step();
        const float shown = std::remainder(rotor->GetTransform().LocalEulerAngles().y, 360.0f);
        // The shown angle has been through the transform and gets a small tolerance; the rotor's
        // own field must keep the limit exactly.
        EXPECT_LE(std::fabs(shown), 30.0f + 1e-3f);
        EXPECT_LE(std::fabs(rotor->rotation), 30.0f);
        lowest = std::min(lowest, rotor->rotation);
        highest = std::max(highest, rotor->rotation);
        heldAtTop += rotor->rotation == 30.0f;
    }
    EXPECT_EQ(highest, 30.0f);
    EXPECT_EQ(lowest, -30.0f);
    EXPECT_GT(heldAtTop, 5) << "waits at the end";
}

TEST_F(MoversTest, APendulumSwingsAcrossToTheOtherSideAndBack) {
    eng::SceneObject* anchor = world->Scene().CreateObject("Anchor", level);
    anchor->GetTransform().SetPosition({0, 4, 0});
    eng::SceneObject* bob = world->Scene().CreateObject("Bob", level);
    bob->GetTransform().SetPosition({2, 2, 0});  // 45 degrees out
    auto* pendulum = bob->AddComponent<game::TavrinPendulum>();
    pendulum->m_anchor.Reset(anchor);
    // Capturing starts before the first step, because the pendulum logs its start axis once it
    // begins to run.
    LogCapture log;
    float lowest = 2, highest = 0;
    for (int i = 0; i < 400; ++i) {
        world->Step();
        const glm::vec3 at = bob->GetTransform().Position();
        // The bob starts 2 across and 2 below the anchor, so its string is sqrt(4 + 4), about 2.83
        // long, and must keep that length while swinging. The far side mirrors the start at x =
        // -2.
        EXPECT_NEAR(glm::length(at - glm::vec3(0, 4, 0)), std::sqrt(8.0f), 1e-2f) << "on its string";
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
    }
    EXPECT_TRUE(log.Contains("start axis:"));
    EXPECT_LT(lowest, -1.8f) << "swings across";
    EXPECT_GT(lowest, -2.2f) << "and no further than it started";
    EXPECT_GE(highest, 1.8f);

    pendulum->OnBendStart();
    const glm::vec3 frozen = bob->GetTransform().Position();
    world->StepSeconds(0.3f);
    EXPECT_EQ(bob->GetTransform().Position(), frozen);
    pendulum->m_start.Reset(anchor);  // straight below would be no plane; the anchor itself gives none
    // Ending the bend takes the axis anew from m_start and logs it. Even with a start that gives
    // no plane, the pendulum must be released.
    pendulum->OnBendEnd();
    EXPECT_FALSE(pendulum->stopped);
    EXPECT_TRUE(log.Contains("bend axis:"));
}

}  // namespace
}  // namespace test
