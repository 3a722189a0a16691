#include <glm/gtc/epsilon.hpp>

#include "engine/input/Input.h"
#include "engine/scene/SetActive.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace test;
using eng::SceneObject;

namespace {
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}
}  // namespace

TEST_F(SceneTest, WorldTransformsFollowTheParent) {
    SceneObject* parent = scene.CreateObject("Parent");
    SceneObject* child = scene.CreateObject("Child", parent);
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near(child->GetTransform().Position(), {10, 2, 0}));

    // Moving the parent moves the cached child.
    parent->GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(child->GetTransform().Position(), {0, 2, 0}));

    // Re-parenting keeps the world place by default.
    child->SetParent(nullptr);
    EXPECT_TRUE(Near(child->GetTransform().Position(), {0, 2, 0}));
    child->SetParent(parent, true);
    EXPECT_TRUE(Near(child->GetTransform().Position(), {0, 2, 0}));
    EXPECT_TRUE(Near(child->GetTransform().LocalPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->GetTransform().InverseTransformPoint({0, 2, 0}), {0, 0, 0}));
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 170}, {10, 20, 30}, {80, 200, 350}};
    for (glm::vec3 e : cases) {
        glm::quat q = eng::Transform::QuatFromEuler(e);
        glm::quat back = eng::Transform::QuatFromEuler(eng::Transform::EulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // z first, then x, then y: a point on +x turned 90 about z goes to +y, then x does nothing to it
    // turning about x by 90 takes +y to +z; then 90 about y takes +z to +x.
    glm::vec3 p = eng::Transform::QuatFromEuler({90, 90, 90}) * glm::vec3(1, 0, 0);
    EXPECT_TRUE(Near(p, {1, 0, 0}));
}

TEST_F(SceneTest, SiblingOrderActiveFlagsAndFinding) {
    SceneObject* root = scene.CreateObject("Canvas");
    SceneObject* a = scene.CreateObject("A", root);
    SceneObject* b = scene.CreateObject("B", root);
    SceneObject* c = scene.CreateObject("C", root);
    c->SetTag("Player");
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 2);
    a->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), a);

    root->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_EQ(scene.Find("Canvas/C"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
    root->SetActive(true);
    EXPECT_EQ(scene.Find("Canvas/C"), c);
    EXPECT_EQ(scene.Find("C"), c);
    EXPECT_EQ(scene.FindWithTag("Player"), c);
    c->SetParent(a);
    EXPECT_EQ(c->Path(), "Canvas/A/C");
    a->SetParent(c);  // would be a cycle: refused
    EXPECT_EQ(a->Parent(), root);
}

// A template's reference may be unset or outlive its object: setting through it passes over both.
TEST_F(SceneTest, SetActiveThroughAReferenceReachesLiveObjectsOnly) {
    SceneObject* panel = scene.CreateObject("Panel");
    auto* recorder = scene.CreateObject("Badge", panel)->AddComponent<Recorder>();
    const eng::Ref<SceneObject> panelRef(panel);
    const eng::Ref<Recorder> badgeRef(recorder);

    eng::SetActive(panelRef, false);
    EXPECT_FALSE(panel->ActiveSelf());
    eng::SetActive(badgeRef, false);
    EXPECT_FALSE(recorder->GetSceneObject().ActiveSelf()) << "a component's reference hides its object";

    eng::SetActive(eng::Ref<SceneObject>(), true);
    eng::SetActive(eng::Ref<Recorder>(), true);
    scene.DestroyImmediate(panel);
    ASSERT_FALSE(panelRef);
    ASSERT_FALSE(badgeRef);
    eng::SetActive(panelRef, true);
    eng::SetActive(badgeRef, true);
}

TEST(InputTest, EachFingerShowsOnePhaseChangePerFrameAndClaimsHideItFromTheWorld) {
    eng::Input in;
    // A tap that goes down and up between two frames is still seen as Began, then Ended.
    in.FingerDown(0, {10, 20});
    in.FingerUp(0, {12, 20});
    in.EarlyUpdate();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Began);
    in.EarlyUpdate();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(12, 20));
    in.EarlyUpdate();
    EXPECT_EQ(in.TouchCount(), 0);

    // Moves, then a frame without events is Stationary.
    in.FingerDown(0, {0, 0});
    in.EarlyUpdate();
    in.FingerMove(0, {5, 0});
    in.FingerMove(0, {9, 0});
    in.EarlyUpdate();
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(9, 0));
    in.EarlyUpdate();
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Stationary);

    // A second finger claimed by the interface stays out of the world's touches until it lifts.
    in.FingerDown(3, {100, 100});
    in.EarlyUpdate();
    in.Claim(3);
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.AllTouches().size(), 2u);
    in.FingerUp(3, {100, 100});
    in.EarlyUpdate();
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
}

// A slow frame loses none of a stroke: a finger that goes down and moves on before the frame
// begins where it went down and moves the next frame, and the way it went just before lifting
// is a move before the lift.
TEST(InputTest, ATouchBeginsWhereTheFingerWentDownAndKeepsItsWayToTheLift) {
    eng::Input in;
    in.FingerDown(0, {10, 10});
    in.FingerMove(0, {40, 10});
    in.FingerMove(0, {90, 10});
    in.EarlyUpdate();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(10, 10));
    in.EarlyUpdate();
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(90, 10));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(80, 0));

    in.FingerMove(0, {120, 10});
    in.FingerUp(0, {130, 10});
    in.EarlyUpdate();
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(120, 10));
    in.EarlyUpdate();
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(130, 10));
    in.EarlyUpdate();
    EXPECT_EQ(in.TouchCount(), 0);
}
