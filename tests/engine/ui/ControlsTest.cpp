/*
 * Works sliders, scroll views and toggles with simulated touches and reads back their values,
 * layout and event counts. The fixtures build widgets in code under the shared canvas, while the
 * template tests build them from JSON. Screen turns a point measured from the canvas centre into a
 * screen position, and world plays the tap or drag made from such points. Listeners count into
 * fixture members or locals, so a test can tell a changed value from a reported one.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

// The slider sits on the track itself and is given its fill and handle as child rectangles, which
// it then lays out from its value.
class SliderTest : public UiTest {
  protected:
    // A 400-unit track (160..560 on screen) with a stretching fill and a handle.
    void SetUp() override {
        // The base set-up goes first, since the widgets below are placed on the fixture's canvas.
        UiTest::SetUp();
        eng::UiImage* track = MakeImage(canvas, "Volume", {0, 0}, {400, 40}, eng::Color(0.2f, 0.2f, 0.2f));
        slider = track->GetSceneObject().AddComponent<eng::Slider>();
        eng::SceneObject* fill = MakeRect(&track->GetSceneObject(), "Fill", {0, 0}, {0, 0});
        // The fill takes no touches, so a press on it falls through to the track. The handle does
        // take them, and a press there still reaches the slider on its parent.
        fill->AddComponent<eng::UiImage>()->raycastTarget = false;
        eng::SceneObject* handle = MakeRect(&track->GetSceneObject(), "Handle", {0, 0}, {40, 40});
        handle->AddComponent<eng::UiImage>();
        slider->fillRect = fill->GetComponent<eng::RectTransform>();
        slider->handleRect = handle->GetComponent<eng::RectTransform>();
        slider->onValueChanged.AddListener([this](float v) {
            reported = v;
            ++reports;
        });
        // Sets the starting value without running the listener, so tests begin with no reports
        // counted.
        slider->SetValueWithoutNotify(0.0f);
    }
    eng::Slider* slider = nullptr;
    // Lies outside the slider's starting range of 0 to 1, so a value that was never reported
    // cannot pass for a real one.
    float reported = -1.0f;
    int reports = 0;
};

TEST_F(SliderTest, DragSetsTheValueAndMovesFillAndHandle) {
    // The drag ends at 100, which is 300 units along a track that begins at -200: 300 / 400 =
    // 0.75. The fill is then 300 wide and the handle stands at 160 + 300 = 460 on screen.
    world->Drag(Screen({-200, 0}), Screen({100, 0}), 10);
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(reported, slider->Value());
    // The value is reported while the finger moves, not just once on release.
    EXPECT_GT(reports, 1);
    EXPECT_NEAR(slider->fillRect->ScreenRect().width, 300.0f, 1.0f);
    EXPECT_NEAR(slider->handleRect->GetTransform().Position().x, 460.0f, 1.0f);

    // Past the end the value stops at the maximum, even off the track.
    world->Drag(Screen({100, 0}), Screen({330, 300}), 10);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndThePressAloneSetsTheValue) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // A third of the way along 0 to 10 is 3.3, which rounds to 3. No drag is needed; the press
    // alone moves the value.
    world->Tap(Screen({-200 + 400 * 0.33f, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(reported, 3.0f);

    // Clears the tap's report, so the zero checked below speaks only for the drag on the disabled
    // slider.
    reports = 0;
    slider->SetInteractable(false);
    world->Drag(Screen({-200, 0}), Screen({200, 0}), 10);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_EQ(reports, 0);
}

class ScrollViewTest : public UiTest {
  protected:
    // A 400×200 viewport (160..560) showing the first third of a 1200-unit strip, with a button
    // (185..335) on it.
    void SetUp() override {
        UiTest::SetUp();
        // Fully transparent but still a touch target: the strip has no image of its own, so drags
        // that begin beside the button land on this one.
        eng::UiImage* view = MakeImage(canvas, "Pages", {0, 0}, {400, 200}, eng::Color(0, 0, 0, 0));
        view->GetSceneObject().AddComponent<eng::RectMask>();
        scroll = view->GetSceneObject().AddComponent<eng::ScrollRect>();
        eng::SceneObject* strip = MakeRect(&view->GetSceneObject(), "Content", {0, 0}, {1200, 200});
        content = strip->GetComponent<eng::RectTransform>();
        // Anchors and pivot sit on the left edges, so x 0 shows the start of the strip and
        // scrolling on makes x negative, down to -(1200 - 400) = -800.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        // Without inertia the content stops with the finger, so positions can be compared directly
        // after a drag.
        scroll->inertia = false;
        // The strip's centre is at 160 + 600 = 760 on screen, so the button's is at 260, or -100
        // from the canvas centre. Tests that mean to hit it use that x.
        MakeButton(strip, "Cell", {-500, 0}, {150, 150}, &clicks);
        scroll->onBeginDrag.AddListener([this] { ++begins; });
        scroll->onEndDrag.AddListener([this] { ++ends; });
        world->Step();
    }
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    int clicks = 0;
    int begins = 0;
    int ends = 0;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndReportsBeginAndEnd) {
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
    world->Drag(Screen({150, 0}), Screen({-50, 0}), 20);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(content->AnchoredPosition().x, -200.0f, 0.5f);
    // 200 of the 800 units that can be scrolled are gone: 200 / 800 = 0.25.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 0.001f);

    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->AnchoredPosition().x, -800.0f, 0.5f);
}

// Pulled past its end the content follows less and less, then springs back.
TEST_F(ScrollViewTest, ElasticEndsSpringBack) {
    // The content already stands at its start, so this 300-unit pull to the right goes wholly past
    // the end.
    world->Drag(Screen({-150, 0}), Screen({150, 0}), 20);
    const float pulled = content->AnchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 200.0f);
    // Springing back does not depend on inertia, which is off here.
    world->StepSeconds(1.0f);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, HorizontalDragStartingOnAButtonScrollsInsteadOfClicking) {
    // The finger goes down on the button, but 80 units sideways turns the press into a scroll, and
    // the button must give up its click.
    world->Drag(Screen({-100, 0}), Screen({-180, 5}), 8);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_NEAR(content->AnchoredPosition().x, -80.0f, 0.5f);

    // Brings the button back under x -100, so that the tap shows it still works after losing a
    // press to the scroll.
    content->SetAnchoredPosition({0, 0});
    world->Tap(Screen({-100, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, WithHorizontalOffDraggingDoesNothing) {
    scroll->horizontal = false;
    world->Drag(Screen({150, 0}), Screen({-50, 0}), 20);
    EXPECT_EQ(content->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(ends, 0);
    // The button under the finger keeps its press and its click.
    world->Drag(Screen({-100, 0}), Screen({-100, 0}), 2);
    // That drag begins and ends on one spot, so it amounts to a press held for a moment and
    // released.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsMarkOnlyWhenOn) {
    eng::UiImage* box = MakeImage(canvas, "Music", {0, 0}, {80, 80});
    auto* toggle = box->GetSceneObject().AddComponent<eng::Toggle>();
    eng::UiImage* mark = MakeImage(&box->GetSceneObject(), "Check", {0, 0}, {60, 60});
    // The mark lies over the middle of the box, where the taps land, so it must let them through
    // to the toggle.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // Starts the toggle on without a report, so the list holds only what the taps and SetIsOn
    // cause.
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    world->Tap(Screen({0, 0}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->Enabled());
    world->Tap(Screen({0, 0}));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->Enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle->SetIsOn(true);
    EXPECT_EQ(changes.size(), 2u) << "no change, no report";
}

// A handler that takes the toggle's state as text, as bound methods do.
class SettingsView : public eng::Component {
    ENG_COMPONENT("SettingsView")
  public:
    int plays = 0;
    std::string lastState;
    // The names given here are the ones the template's "method" entries look up.
    static void Reflect(auto& t) {
        t.Method("PlayClicked", &SettingsView::PlayClicked);
        t.Method("MusicChanged", &SettingsView::MusicChanged);
    }
    void PlayClicked() { ++plays; }
    // Takes text although the toggle reports a bool; the binding does the conversion, so off
    // arrives as "false".
    void MusicChanged(const std::string& state) { lastState = state; }
};

TEST_F(UiTest, TemplatesBuildWidgetsAndBindHandlersByName) {
    // The type must be known by name before a template that mentions it is read.
    eng::TypeRegistry::Instance().Register<SettingsView>();
    // Target and graphic paths start at the template's root, not at the widget that holds them:
    // "." reaches the root's SettingsView from both children, and "Music/Check#Image" names the
    // Image component on a grandchild.
    const auto view = eng::Template::FromText(R"({
        "name": "SettingView",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "SettingsView"}],
        "children": [
          {"name": "Play",
           "components": [{"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [200, 100]},
                          {"type": "Image", "imageType": "Sliced", "color": "#3366FFFF"},
                          {"type": "Button", "onClick": {"target": ".#SettingsView", "method": "PlayClicked"}}],
           "children": [{"name": "Text",
                         "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]},
                                        {"type": "Label", "text": "Play", "alignment": "MiddleCenter",
                                         "raycastTarget": false}]}]},
          {"name": "Music",
           "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [80, 80]},
                          {"type": "Image"},
                          {"type": "Toggle", "isOn": true, "graphic": "Music/Check#Image",
                           "onValueChanged": [{"target": ".#SettingsView", "method": "MusicChanged"}]}],
           "children": [{"name": "Check",
                         "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                        {"type": "Image", "raycastTarget": false}]}]}
        ]})",
                                              "SettingView.json");
    ASSERT_NE(view, nullptr);
    eng::SceneObject* root = eng::Instantiate(*view, canvas);
    ASSERT_NE(root, nullptr);
    auto* settings = root->GetComponent<SettingsView>();
    ASSERT_NE(settings, nullptr);
    world->Tap(Screen({0, 200}));
    EXPECT_EQ(settings->plays, 1);
    // The template starts the toggle on, so one tap turns it off.
    world->Tap(Screen({0, -200}));
    EXPECT_EQ(settings->lastState, "false");
    EXPECT_EQ(root->FindChild("Play/Text")->GetComponent<eng::Label>()->text, "Play");
}

#ifdef ENG_UI_SPRITE_ASSETS
// Built only when ENG_UI_SPRITE_ASSETS is defined, since the sprite path has to lead to a real
// asset.
TEST_F(UiTest, TemplateImagesNameTheirSpriteByPath) {
    const auto icon = eng::Template::FromText(R"({
        "name": "Icon",
        "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Tavrin/UI/panel", "imageType": "Sliced"}]
        })",
                                              "Icon.json");
    ASSERT_NE(icon, nullptr);
    auto* image = eng::Instantiate(*icon, canvas)->GetComponent<eng::UiImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->type, eng::ImageType::Sliced);
    // The template gives no border, so a border that isn't zero must have come with the sprite, as
    // must the native size below.
    EXPECT_NE(image->sprite->Border(), glm::vec4(0.0f));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), glm::vec2(160, 160));
}
#endif

}  // namespace
}  // namespace test
