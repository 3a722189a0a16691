/*
 * Checks how touches are shared out between buttons, whatever covers them and the game world. A
 * test places widgets on the canvas, queues finger events at points given from the canvas centre,
 * and plays a frame so that they take effect. It then looks at click counts, the button's pressed
 * state, and whether the input service still lists the finger for the world. TouchDown, TouchMove
 * and TouchUp are used with a step between them when the state in mid-press matters, Tap and Drag
 * when only the outcome does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

// A handler bound by method name, as templates bind them.
class ClickCounter : public eng::Component {
    ENG_COMPONENT("ClickCounter")
  public:
    int clicks = 0;
    // The binding in the test finds the method by this string, so the two must match.
    static void Reflect(auto& t) { t.Method("OnPlayClicked", &ClickCounter::OnPlayClicked); }
    void OnPlayClicked() { ++clicks; }
};

// Looks for the finger among the touches the input service offers to the game. One that the
// interface has taken is missing from that list even while it is still down.
bool WorldSees(int finger) {
    const auto& touches = eng::Services::Require<eng::Input>("input")->Touches();
    return std::any_of(touches.begin(), touches.end(),
                       [finger](const eng::Touch& t) { return t.fingerId == finger; });
}

TEST_F(UiTest, TapOnAButtonRunsItsHandlersOnce) {
    eng::TypeRegistry::Instance().Register<ClickCounter>();
    auto* counter = canvas->AddComponent<ClickCounter>();
    int clicks = 0;
    eng::Button* button = MakeButton(canvas, "Play", {0, 0}, {200, 100}, &clicks);
    // This named binding and the listener that counts into clicks hang on the same event, and one
    // tap must run both once.
    button->onClick.bindings.push_back({counter, "OnPlayClicked"});
    world->Step();

    // Near the corner but inside: the button reaches 100 units sideways and 50 up from its centre.
    // The later tap at 110 is just outside.
    world->Tap(Screen({90, 40}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter->clicks, 1);

    // Beside it: nothing.
    world->Tap(Screen({110, 0}));
    // A few more frames give a late click time to show itself.
    world->Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressLooksDarkerAndSmallerUntilRelease) {
    int clicks = 0;
    eng::Button* button = MakeButton(canvas, "Play", {0, 0}, {200, 100}, &clicks);
    eng::Graphic* graphic = button->GetSceneObject().GetComponent<eng::Graphic>();
    world->TouchDown(Screen({0, 0}));
    world->Step();
    EXPECT_TRUE(button->IsPressed());
    // The look is checked while the finger is still down, and must return to exactly full size and
    // white after release.
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(0.95f, 0.95f, 1.0f));
    EXPECT_LT(graphic->VertexColor().r, 1.0f);
    EXPECT_EQ(clicks, 0) << "a click comes on release";

    world->TouchUp(Screen({0, 0}));
    world->Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(graphic->VertexColor(), glm::vec4(1.0f));
    EXPECT_EQ(clicks, 1);
}

// A finger that slides off a button lets go of it, even if it comes back before lifting.
TEST_F(UiTest, SlidingOffAButtonCancelsTheClick) {
    int clicks = 0;
    eng::Button* button = MakeButton(canvas, "Play", {0, 0}, {200, 100}, &clicks);
    world->TouchDown(Screen({0, 0}));
    world->Step();
    // The button reaches only 50 units up, so 200 is well off it.
    world->TouchMove(Screen({0, 200}));
    world->Step();
    EXPECT_FALSE(button->IsPressed());
    world->TouchMove(Screen({0, 0}));
    world->Step();
    world->TouchUp(Screen({0, 0}));
    world->Step();
    EXPECT_EQ(clicks, 0);

    // Small wobbles inside the button still click.
    world->Drag(Screen({-20, 0}), Screen({20, 10}), 4);
    // Moving 40 units across and 10 up stays within the button, and with no scroll view around it
    // nothing claims the drag.
    EXPECT_EQ(clicks, 1);
}

// One way of covering the button, with the clicks that should still get through to it.
struct CoverCase {
    const char* name;
    bool coverIsRaycastTarget;
    bool coverGroupBlocks;
    int clicks;
};

class CoveredButtonTest : public UiTest, public ::testing::WithParamInterface<CoverCase> {};

// A later sibling lies on top; whether it takes the touch decides whether the button gets it.
TEST_P(CoveredButtonTest, LaterSiblingOnTopTakesTheTap) {
    const CoverCase& c = GetParam();
    int clicks = 0;
    MakeButton(canvas, "Play", {0, 0}, {200, 100}, &clicks);
    // Made after the button and as large as the screen, so it is drawn on top. How opaque it is
    // plays no part in the cases; the two flags decide.
    eng::UiImage* cover = MakeImage(canvas, "Overlay", {0, 0}, {720, 1280}, eng::Color(0, 0, 0, 0.8f));
    cover->raycastTarget = c.coverIsRaycastTarget;
    // The cover takes the tap only if it is a raycast target and its group blocks; switching off
    // either one lets the button have it.
    cover->GetSceneObject().AddComponent<eng::CanvasGroup>()->blocksRaycasts = c.coverGroupBlocks;

    world->Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Covers, CoveredButtonTest,
                         ::testing::Values(CoverCase{"Blocks", true, true, 0},
                                           CoverCase{"NotARaycastTarget", false, true, 1},
                                           CoverCase{"GroupLetsThrough", true, false, 1}),
                         CaseName());

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTop) {
    int under = 0, over = 0;
    // Both buttons lie on the same spot, so a single tap shows which canvas is asked first.
    MakeButton(canvas, "Under", {0, 0}, {200, 100}, &under);
    eng::SceneObject* popup = world->Scene().CreateObject("Popup");
    popup->AddComponent<eng::Canvas>()->sortingOrder = 5;
    popup->AddComponent<eng::RectTransform>();
    MakeButton(popup, "Over", {0, 0}, {200, 100}, &over);
    // The scene's first root would win a tie; sortingOrder puts the later one on top anyway.
    canvas->SetAsLastSibling();
    world->Tap(Screen({0, 0}));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
}

TEST_F(UiTest, ButtonThatDoesNotRespondIgnoresTheTapButStillTakesIt) {
    int clicks = 0;
    // A bare rectangle with no image, so it takes no touches itself and serves only to carry the
    // group added further down.
    eng::SceneObject* panel = MakeRect(canvas, "Panel", {0, 0}, {720, 1280});
    eng::Button* button = MakeButton(panel, "Play", {0, 0}, {200, 100}, &clicks);
    button->SetInteractable(false);
    // Press and release are sent apart, because who owns the touch can only be seen while the
    // finger is down.
    world->TouchDown(Screen({0, 0}));
    world->Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(WorldSees(0)) << "the button still covers the world";
    world->TouchUp(Screen({0, 0}));
    world->Step();
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    // The button's own flag is on again, so only the group on its parent holds it back.
    // IsInteractable takes both into account.
    panel->AddComponent<eng::CanvasGroup>()->interactable = false;
    world->Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());

    // Lifting the group's block is enough; the button needs no change of its own.
    panel->GetComponent<eng::CanvasGroup>()->interactable = true;
    world->Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TouchesThatBeginOnTheInterfaceAreNotTheWorlds) {
    MakeButton(canvas, "Play", {0, 0}, {200, 100}, nullptr);
    // Finger 1 on the button, finger 2 on the canvas where nothing takes touches.
    world->TouchDown(Screen({0, 0}), 1);
    // Inside the canvas but 350 units above the button's edge, so lying within a canvas is not
    // enough to take a touch.
    world->TouchDown(Screen({0, 400}), 2);
    world->Step();
    EXPECT_FALSE(WorldSees(1));
    EXPECT_TRUE(eng::EventSystem::IsPointerOverUI(1));
    EXPECT_TRUE(WorldSees(2));
    EXPECT_FALSE(eng::EventSystem::IsPointerOverUI(2));

    // Sliding onto the button later does not hand finger 2 over, nor finger 1 back.
    world->TouchMove(Screen({0, 0}), 2);
    world->TouchMove(Screen({0, 400}), 1);
    world->Step();
    // The owner is settled when the finger goes down and kept until it lifts, though the two
    // fingers have now changed places.
    EXPECT_TRUE(WorldSees(2));
    EXPECT_FALSE(WorldSees(1));

    world->TouchUp(Screen({0, 400}), 1);
    world->TouchUp(Screen({0, 0}), 2);
    world->Step(2);
    // Once lifted, a finger no longer counts as being over the interface.
    EXPECT_FALSE(eng::EventSystem::IsPointerOverUI(1));
}

}  // namespace
}  // namespace test
