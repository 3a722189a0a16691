/*
 * Exercises the dialog stack directly with plain views: drawing order, the single overlay, events,
 * options, the pop-in animation and scene changes. Popup moves a view onto the canvas, slides the
 * overlay in just beneath it and sends DialogPoped; Close destroys the view, puts the overlay
 * under the new top or removes it with the last view, and sends DialogClosed. The manager outlives
 * scenes while the canvas does not, so a test that loads a scene has to build a new canvas before
 * it pushes again. Views are destroyed at once, but the overlay object stays until the frame ends,
 * which is why several tests step the world after closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogManager.h"
#include "tests/game/dialog/DialogFixture.h"

using game::DialogManager;
using game::DialogOptions;

namespace test {
namespace {

using Names = std::vector<std::string>;

// Needs a dialog on show: the overlay reference is empty when the stack is, and it is dereferenced
// here without a check.
eng::Color OverLayColor(const DialogManager& dialogs) {
    return dialogs.overLay->GetComponent<eng::UiImage>()->color;
}

TEST_F(DialogTest, OverlayLiesUnderTheTopViewAndGoesWithTheLast) {
    eng::SceneObject* a = MakeView("A");
    eng::SceneObject* b = MakeView("B");
    dialogs->Popup(a);
    EXPECT_EQ(Drawn(), (Names{"OverLay", "A"}));
    dialogs->Popup(b);
    // One overlay serves the whole stack. It moves from beneath A to beneath B, so A is now dimmed
    // and cut off from touches too.
    EXPECT_EQ(Drawn(), (Names{"A", "OverLay", "B"}));
    EXPECT_TRUE(dialogs->IsTopestDialog(b));
    EXPECT_FALSE(dialogs->IsTopestDialog(a));

    const eng::Ref<eng::SceneObject> closedB(b);
    dialogs->Close(b);
    EXPECT_FALSE(closedB) << "a closed view goes at once";
    EXPECT_EQ(Drawn(), (Names{"OverLay", "A"}));
    EXPECT_TRUE(dialogs->IsTopestDialog(a));

    dialogs->Close(a);
    EXPECT_EQ(Drawn(), Names{});
    EXPECT_FALSE(dialogs->overLay);
    EXPECT_FALSE(dialogs->HasDialog());
    // The manager has already let go of the overlay, but the object is still a child of the canvas
    // until this frame ends. Drawn skips such children; ChildCount does not.
    world->Step();
    EXPECT_EQ(canvas->ChildCount(), 0u) << "the overlay is gone by the end of the frame";
    EXPECT_EQ(events, (Names{"DialogPoped", "DialogPoped", "DialogClosed", "DialogClosed"}));
}

TEST_F(DialogTest, EventsFollowTheStackChange) {
    // What the stack looks like to a listener at the moment it hears each event.
    std::vector<size_t> depths;
    auto* bus = game::TTEventDispatcher::Instance();
    for (const char* name : {game::AppConstant::DialogPoped, game::AppConstant::DialogClosed}) {
        bus->AddEventListener(name, game::TTListenerSelector::FromCallable([&](const game::TTEvent&) {
                                  depths.push_back(dialogs->dialogStack.size());
                              }));
    }
    eng::SceneObject* a = MakeView("A");
    eng::SceneObject* b = MakeView("B");
    dialogs->Popup(a);
    dialogs->Popup(b);
    // A is closed from below B, so the count of 1 also covers removal from the middle of the
    // stack.
    dialogs->Close(a);
    dialogs->Close(b);
    // Each event is sent after the stack has changed. Sent before, the same calls would give 0, 1,
    // 2, 1.
    EXPECT_EQ(depths, (std::vector<size_t>{1, 2, 1, 0}));
}

TEST_F(DialogTest, ClosingAnInnerViewKeepsTheTopAndIgnoresRepeats) {
    eng::SceneObject* a = MakeView("A");
    eng::SceneObject* b = MakeView("B");
    eng::SceneObject* stranger = MakeView("Stranger");
    dialogs->Popup(a);
    dialogs->Popup(b);
    // Forgets the two DialogPoped events, so the check below sees only what the closes send.
    events.clear();

    dialogs->Close(a);
    EXPECT_EQ(Drawn(), (Names{"OverLay", "B"}));
    EXPECT_TRUE(dialogs->IsTopestDialog(b));
    // A was destroyed by the first Close, so this pointer can only be compared with the stack's
    // entries, never followed.
    dialogs->Close(a);
    dialogs->Close(stranger);
    dialogs->Close(nullptr);
    EXPECT_EQ(events, Names{"DialogClosed"});
    EXPECT_FALSE(stranger->IsBeingDestroyed()) << "a view that is not shown is left alone";
    EXPECT_EQ(Drawn(), (Names{"OverLay", "B"}));
}

TEST_F(DialogTest, APushedViewSitsAtItsAnchorsOnTheInterfaceRoot) {
    eng::SceneObject* holder = MakeView("Holder");
    eng::SceneObject* view = MakeView("Corner");
    // The parent, offset, scale and depth set here are all wrong for a dialog on purpose; Popup
    // has to replace each of them and keep only the anchors and size.
    view->SetParent(holder, false);
    auto* rect = view->GetComponent<eng::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({50, 80});
    view->GetTransform().SetLocalScale({2, 2, 2});
    view->GetTransform().Translate({0, 0, 5});

    // Without the animation the scale is 1 straight away instead of starting at 0.8.
    dialogs->Popup(view, DialogOptions{{"withoutAnim", "true"}});
    world->Step();
    EXPECT_EQ(view->Parent(), canvas);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(view->GetTransform().LocalPosition().z, 0.0f);
    EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    const eng::Rect placed = rect->CanvasRect();
    // The 400 x 300 view has its centre on the corner at (0, 0), so its own corner lies at (-400 /
    // 2, -300 / 2).
    EXPECT_NEAR(placed.x, -200.0f, 0.01f) << "centred on the root's bottom-left corner";
    EXPECT_NEAR(placed.y, -150.0f, 0.01f);
}

TEST_F(DialogTest, OverlayDimsAndTakesEveryTouchBelowTheTopView) {
    int clicks = 0;
    eng::SceneObject* below = MakeView("Below");
    below->SetParent(canvas, false);
    // Far enough up that the dialog itself cannot cover it: A reaches 150 above its centre, while
    // this button starts at 500 - 150 = 350. Only the overlay can stop the tap.
    below->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, 500});
    below->AddComponent<eng::UiImage>();
    below->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    world->Step();
    const glm::vec2 belowCentre = Centre(*below);

    dialogs->Popup(MakeView("A"));
    ASSERT_TRUE(dialogs->overLay);
    EXPECT_EQ(dialogs->overLay->Name(), "OverLay");
    const auto* image = dialogs->overLay->GetComponent<eng::UiImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->sprite, nullptr) << "the atlas picture \"white\"";
    EXPECT_EQ(image->type, eng::ImageType::Sliced);
    EXPECT_EQ(image->color, DialogManager::layerNormalColor);
    EXPECT_EQ(dialogs->overLay->GetComponent<eng::RectTransform>()->Size(), glm::vec2(1100, 1865));

    world->Tap(belowCentre);
    EXPECT_EQ(clicks, 0);
    dialogs->CloseAll();
    // Lets the overlay really leave the canvas before the same spot is tapped again.
    world->Step();
    world->Tap(belowCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, OptionsChooseBetweenPopInAndTint) {
    struct Case {
        const char* name;
        // Tells Popup called without options from Popup given an empty set; both must behave
        // alike.
        bool noOptions;
        DialogOptions options;
        float scaleAfterPush;
        eng::Color tint;
    };
    const Case cases[] = {
        {"none", true, {}, DialogManager::PopScale, DialogManager::layerNormalColor},
        {"empty", false, {}, DialogManager::PopScale, DialogManager::layerNormalColor},
        {"unknown key", false, {{"fade", "true"}}, DialogManager::PopScale, DialogManager::layerNormalColor},
        {"withoutAnim", false, {{"withoutAnim", "true"}}, 1.0f, DialogManager::layerNormalColor},
        {"darkColor", false, {{"darkColor", "true"}}, 1.0f, DialogManager::layerDarkColor},
        {"blueColor", false, {{"blueColor", "true"}}, 1.0f, DialogManager::layerBlueColor},
        // Only presence counts, and "withoutAnim" is looked at first.
        {"withoutAnim beats darkColor",
         false,
         {{"withoutAnim", "false"}, {"darkColor", "true"}},
         1.0f,
         DialogManager::layerNormalColor},
        {"darkColor beats blueColor",
         false,
         {{"blueColor", "true"}, {"darkColor", "true"}},
         1.0f,
         DialogManager::layerDarkColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* view = MakeView("View");
        // A starting scale that no case expects, so a result of 1 shows that Popup set it and did
        // not just leave the view alone.
        view->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        if (c.noOptions) {
            dialogs->Popup(view);
        } else {
            dialogs->Popup(view, c.options);
        }
        EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(c.scaleAfterPush, c.scaleAfterPush, 1.0f));
        EXPECT_EQ(OverLayColor(*dialogs), c.tint);
        // The pop-in takes 0.2 s, so every case has settled at full size by now.
        world->StepSeconds(0.3f);
        EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
        dialogs->CloseAll();
        // The overlay keeps its tint as long as it lives, so it has to be gone before the next
        // case or that case would inherit the colour.
        world->Step();
    }
}

TEST_F(DialogTest, TintStaysUntilTheOverlayGoes) {
    dialogs->Popup(MakeView("Gauge"), DialogOptions{{"darkColor", "true"}});
    eng::SceneObject* next = MakeView("Next");
    // Pushed without options, which would give a new overlay the normal colour; the existing one
    // keeps the dark tint.
    dialogs->Popup(next);
    EXPECT_EQ(OverLayColor(*dialogs), DialogManager::layerDarkColor);
    dialogs->Close(next);
    EXPECT_EQ(OverLayColor(*dialogs), DialogManager::layerDarkColor);
    dialogs->CloseAll();
    world->Step();
    dialogs->Popup(MakeView("Later"));
    EXPECT_EQ(OverLayColor(*dialogs), DialogManager::layerNormalColor);
}

// Frames of 2 ms put every step boundary of the pop-in on a frame.
class PopInTest : public DialogTest {
  protected:
    // Boots the world itself instead of calling the base SetUp, which would use a different frame
    // setting. At 2 ms the steps end on frames 33, 58 and 100, that is at 0.066, 0.116 and 0.2 s.
    void SetUp() override {
        TestWorldOptions options;
        options.frameTime = 0.002f;
        Boot(options);
    }
    void TearDown() override {
        // The time scale is static and would otherwise leave later tests paused.
        eng::Time::SetTimeScale(1.0f);
        DialogTest::TearDown();
    }
    // The scale expected at fraction `t` of one step. An elastic ease can run past `to` before it
    // settles, so values outside the two ends are normal.
    static float Between(float from, float to, float t) {
        return from + (to - from) * eng::EaseValue(eng::Ease::OutElastic, t);
    }
};

TEST_F(PopInTest, ScalesThroughItsThreeStepsOnTheUnscaledClock) {
    // A paused game must not freeze a dialog half-grown.
    eng::Time::SetTimeScale(0.0f);
    eng::SceneObject* view = MakeView("View");
    dialogs->Popup(view);
    const eng::Transform& transform = view->GetTransform();
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.8f, 0.8f, 1.0f));

    struct Sample {
        int frames;  // since the push, which came between two frames
        float scale;
    };
    // Mid-step samples count from the start of their own step: frame 46 is 92 ms, which is 92 - 66
    // = 26 ms into the 50 ms second step, and frame 79 is 158 - 116 = 42 ms into the 84 ms third.
    // The last sample shows that the scale then stays put.
    const Sample samples[] = {
        {16, Between(0.8f, 1.05f, 0.032f / 0.066f)},
        {33, 1.05f},
        {46, Between(1.05f, 0.98f, 0.026f / 0.05f)},
        {58, 0.98f},
        {79, Between(0.98f, 1.0f, 0.042f / 0.084f)},
        {100, 1.0f},
        {150, 1.0f},
    };
    int stepped = 0;
    for (const Sample& s : samples) {
        // Frame numbers are totals since the push, so only the difference is stepped, such as 33 -
        // 16 = 17.
        world->Step(s.frames - stepped);
        stepped = s.frames;
        SCOPED_TRACE("frame " + std::to_string(s.frames));
        EXPECT_NEAR(transform.LocalScale().x, s.scale, 1e-4f);
        EXPECT_NEAR(transform.LocalScale().y, s.scale, 1e-4f);
        EXPECT_FLOAT_EQ(transform.LocalScale().z, 1.0f);
    }
}

TEST_F(DialogTest, CloseAllEmptiesTheStackTopFirst) {
    dialogs->CloseAll();
    EXPECT_TRUE(events.empty()) << "nothing to close, nothing to say";

    // References rather than pointers, so that the test can see each view destroyed after
    // CloseAll.
    std::vector<eng::Ref<eng::SceneObject>> views;
    for (const char* name : {"A", "B", "C"}) {
        views.emplace_back(MakeView(name));
        dialogs->Popup(views.back().Get());
    }
    events.clear();
    dialogs->CloseAll();
    // One event for each view, not one for the whole call.
    EXPECT_EQ(events, (Names{"DialogClosed", "DialogClosed", "DialogClosed"}));
    for (const auto& view : views) EXPECT_FALSE(view);
    EXPECT_FALSE(dialogs->HasDialog());
    EXPECT_FALSE(dialogs->overLay);
}

// The level screen closes every view when it goes with its scene.
class ClosesAllOnDestroy : public eng::Component {
    ENG_COMPONENT("ClosesAllOnDestroy")
  public:
    // Can run in the middle of a scene teardown, which works because the manager does not belong
    // to the scene.
    void OnDestroy() override { DialogManager::Instance()->CloseAll(); }
};

TEST_F(DialogTest, ASceneSwitchTakesTheViewsAndTheStackStartsAfresh) {
    // The screen sits on the interface root before the views, so its teardown runs while the
    // views are still there and their parent is already on its way out.
    eng::SceneObject* screen = world->Scene().CreateObject("Screen", canvas);
    screen->AddComponent<ClosesAllOnDestroy>();
    const eng::Ref<eng::SceneObject> view(MakeView("A"));
    dialogs->Popup(view.Get());
    events.clear();

    ASSERT_TRUE(world->Scene().LoadSceneNow("Boot"));
    EXPECT_FALSE(view);
    // Exactly one: the screen's CloseAll closes the view, and the teardown that goes on around it
    // must not report it again.
    EXPECT_EQ(events, Names{"DialogClosed"});
    EXPECT_FALSE(dialogs->HasDialog());
    EXPECT_EQ(DialogManager::Instance(), dialogs) << "the manager lives for the whole run";

    // A view destroyed with its scene, without anyone closing it, is no longer counted either.
    canvas = world->Scene().CreateObject(DialogManager::CanvasName);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    const eng::Ref<eng::SceneObject> forgotten(MakeView("Forgotten"));
    // This scene has no closing screen, so the view dies while still on the stack and HasDialog
    // has to notice that by itself.
    dialogs->Popup(forgotten.Get());
    ASSERT_TRUE(world->Scene().LoadSceneNow("Boot"));
    EXPECT_FALSE(dialogs->HasDialog());

    canvas = world->Scene().CreateObject(DialogManager::CanvasName);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    dialogs->Popup(MakeView("B"));
    // A fresh overlay is made on the new canvas, although the last one went with its scene and not
    // through Close.
    EXPECT_EQ(Drawn(), (Names{"OverLay", "B"}));
}

}  // namespace
}  // namespace test
