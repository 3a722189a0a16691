#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

void ExpectRect(const eng::Rect& actual, const eng::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScreenCase {
    int width;
    int height;
    float scale;
    int screenWidth;  // the game's screen: the window, or its portrait column
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// The 720 × 1280 reference always fits: the short side sets the scale, so a tablet or a wide
// window does not inflate the interface, and a wide window lays it out in its portrait column.
TEST_P(CanvasScaleTest, TheReferencePhoneFitsTheScreen) {
    const ScreenCase screen = GetParam();
    Boot(screen.width, screen.height);
    world->Step();
    EXPECT_NEAR(eng::Canvas::ScaleFactor(), screen.scale, 1e-4f);
    EXPECT_FLOAT_EQ(eng::Canvas::ScreenSize().x, static_cast<float>(screen.screenWidth));
    EXPECT_GE(eng::Canvas::Size().x, 720.0f - 1e-3f);
    EXPECT_GE(eng::Canvas::Size().y, 1280.0f - 1e-3f);
    EXPECT_NEAR(eng::Canvas::Size().x, static_cast<float>(screen.screenWidth) / eng::Canvas::ScaleFactor(),
                1e-3f);

    // Pinned to the top-left corner by anchors and pivot.
    auto* corner = MakeRect(canvas, "Corner", {0, 0}, {100, 50})->GetComponent<eng::RectTransform>();
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    // Stretched over the canvas, less a margin of 10 units all round.
    auto* inset = MakeRect(canvas, "Inset", {0, 0}, {-20, -20})->GetComponent<eng::RectTransform>();
    inset->SetAnchors({0, 0}, {1, 1});
    world->Step();

    const float h = static_cast<float>(screen.height);
    ExpectRect(corner->ScreenRect(), {0, h - 50 * screen.scale, 100 * screen.scale, 50 * screen.scale});
    ExpectRect(corner->CanvasRect(), {0, h / screen.scale - 50, 100, 50});
    ExpectRect(inset->ScreenRect(),
               {10 * screen.scale, 10 * screen.scale,
                static_cast<float>(screen.screenWidth) - 20 * screen.scale, h - 20 * screen.scale});
    EXPECT_NEAR(inset->Size().x, eng::Canvas::Size().x - 20.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{720, 1280, 1.0f, 720}, ScreenCase{360, 640, 0.5f, 360},
                                           ScreenCase{480, 1040, 480.0f / 720.0f, 480},
                                           ScreenCase{768, 1024, 0.8f, 768},
                                           ScreenCase{1280, 720, 0.5625f, 405}));

TEST_F(UiTest, TransformScaleAndRotationTurnTheRectAboutItsPivot) {
    auto* rect = MakeRect(canvas, "Box", {100, 0}, {200, 100})->GetComponent<eng::RectTransform>();
    rect->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    world->Step();
    ExpectRect(rect->ScreenRect(), {410, 615, 100, 50});

    rect->GetTransform().SetLocalScale({1, 1, 1});
    rect->GetTransform().SetLocalEulerAngles({0, 0, 90});
    world->Step();
    ExpectRect(rect->ScreenRect(), {410, 540, 100, 200});
    EXPECT_TRUE(rect->ContainsScreenPoint({460, 730}));
    EXPECT_FALSE(rect->ContainsScreenPoint({550, 640}));
}

// Moving the Transform (a tween, a world position) and setting the anchored position are two
// views of one placement; a parent that resizes keeps the anchored position.
TEST_F(UiTest, TransformMovesBecomeTheAnchoredPosition) {
    eng::SceneObject* panelObject = MakeRect(canvas, "Panel", {0, 0}, {400, 400});
    auto* panel = panelObject->GetComponent<eng::RectTransform>();
    auto* child = MakeRect(panelObject, "Child", {0, 0}, {50, 50})->GetComponent<eng::RectTransform>();
    child->SetAnchors({1, 1}, {1, 1});
    world->Step();
    EXPECT_EQ(child->GetTransform().Position(), glm::vec3(560, 840, 0));

    child->GetTransform().SetPosition({500, 800, 0});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-60, -40));

    panel->SetSizeDelta({600, 400});
    world->Step();
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-60, -40));
    EXPECT_EQ(child->GetTransform().Position(), glm::vec3(600, 800, 0));
}

}  // namespace
}  // namespace test
