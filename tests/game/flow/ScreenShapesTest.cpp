#include <SDL.h>

#include <limits>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/cleaning/level/TavrinCameraFit.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/screens/safearea/TavrinSafeArea.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

using game::CleanStep;

// The pane's glass on the screen, in the game screen's pixels.
eng::Rect PaneOnScreen(const game::TavrinGameView& view) {
    const auto* renderer = view.levelComp->frame->GetComponent<eng::MeshRenderer>();
    const eng::Bounds bounds = renderer->Bounds();
    const glm::vec3 low = eng::Camera::Main()->WorldToScreenPoint(bounds.min);
    const glm::vec3 high = eng::Camera::Main()->WorldToScreenPoint(bounds.max);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

struct Shape {
    int width;
    int height;
};

// Level 1 on every screen shape the game is played on: phones from 9:16 to 19.5:9, tablets, and a
// desktop window turned landscape.
class ScreenShapesTest : public GameFlowTest, public ::testing::WithParamInterface<Shape> {
  protected:
    glm::ivec2 WindowSize() const override { return {GetParam().width, GetParam().height}; }
};

TEST_P(ScreenShapesTest, ThePaneShowsWholeBetweenTheHeaderAndTheBannerAndADragCleansIt) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    world->Step(3);

    const glm::vec2 screen = eng::GfxDevice::ScreenSize();
    // A landscape window plays in a 9:16 column as tall as the window.
    if (GetParam().width * 4 > GetParam().height * 3) {
        EXPECT_NEAR(screen.x, GetParam().height * 9.0f / 16.0f, 1.0f);
        EXPECT_EQ(screen.y, GetParam().height);
    } else {
        EXPECT_EQ(screen, glm::vec2(GetParam().width, GetParam().height));
    }
    const eng::Rect pane = PaneOnScreen(*view);
    const eng::SceneObject* header = world->Scene().Find("Canvas/GameUI/Header");
    ASSERT_TRUE(header);
    const eng::Rect headerRect = header->GetComponent<eng::RectTransform>()->ScreenRect();
    const float bannerTop = game::TavrinCameraFit::BannerReserve * eng::Canvas::ScaleFactor();

    EXPECT_GE(pane.x, 0.0f);
    EXPECT_LE(pane.XMax(), screen.x);
    EXPECT_GE(pane.y, bannerTop) << "the pane reaches under the banner";
    EXPECT_LE(pane.YMax(), headerRect.y) << "the header covers the pane";
    EXPECT_LE(headerRect.YMax(), screen.y + 0.5f);
    // The top bar's buttons: whole on the screen, clear of the pane and of each other, so no
    // stroke over the pane starts on one.
    const eng::SceneObject* bar = world->Scene().Find("Canvas/GameUI/TopBar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->Children().size(), 5u);
    float lastRight = -1.0f;
    for (const auto& button : bar->Children()) {
        SCOPED_TRACE(button->Name());
        const eng::Rect rect = button->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.XMax(), screen.x + 0.5f);
        EXPECT_LE(rect.YMax(), screen.y + 0.5f);
        EXPECT_GE(rect.y, pane.YMax()) << "the button covers the pane";
        EXPECT_GE(rect.y, headerRect.YMax() - 0.5f) << "the button covers the header";
        EXPECT_GT(rect.x, lastRight);
        lastRight = rect.XMax();
    }
    // The pane uses the room it has: at least half the free height or nearly the free width.
    const float freeHeight = headerRect.y - bannerTop;
    EXPECT_TRUE(pane.height > 0.5f * freeHeight || pane.width > 0.8f * screen.x)
        << pane.width << "x" << pane.height << " in " << screen.x << "x" << freeHeight;

    SlideIn();
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    StrokeTool(*view->scraper, {0, 0}, Columns({-3.1f, -4.2f}, {3.1f, 4.2f}, 0.9f), 0.5f,
               [&] { return scrape->completedObstacleCount > 2; });
    EXPECT_GT(scrape->completedObstacleCount, 2) << "a drag over the visible pane knocked nothing off";
}

// Where the tool's picture shows, in the game screen's pixels: every part of it that is drawn.
eng::Rect ToolOnScreen(const eng::SceneObject& tool) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const eng::SpriteRenderer* picture : tool.GetComponentsInChildren<eng::SpriteRenderer>()) {
        if (!picture->Enabled() || !picture->sprite) continue;
        const eng::Bounds b = picture->Bounds();
        for (const glm::vec3 corner : {b.min, b.max}) {
            const glm::vec2 p(eng::Camera::Main()->WorldToScreenPoint(corner));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Every tool at rest shows whole on the screen and above the banner: on level 1 the scraper, then
// the spray bottle and the brush as Next brings their stages; on levels 6 and 19, which open with
// spraying and with wiping, their tool before the first tap takes the banner away.
TEST_P(ScreenShapesTest, EveryToolAtRestShowsWholeOnTheScreenAboveTheBanner) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    struct AtRest {
        int32_t level;
        CleanStep step;
    };
    const AtRest cases[] = {{1, CleanStep::Step1},
                            {1, CleanStep::Step2},
                            {1, CleanStep::Step3},
                            {6, CleanStep::Step2},
                            {19, CleanStep::Step3}};
    for (const AtRest& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stage " +
                     std::to_string(static_cast<int>(c.step) + 1));
        if (view->levelId != c.level) view = OpenLevel(c.level);
        ASSERT_TRUE(view);
        if (view->cleanStep != c.step) view->ClickNext();
        ASSERT_EQ(view->cleanStep, c.step);
        SlideIn();
        const eng::SceneObject* tool = c.step == CleanStep::Step1   ? view->scraper.Get()
                                       : c.step == CleanStep::Step2 ? view->cleaner.Get()
                                                                    : view->brush.Get();
        ASSERT_TRUE(tool);
        const eng::Rect drawn = ToolOnScreen(*tool);
        const glm::vec2 screen = eng::GfxDevice::ScreenSize();
        const float bannerTop = game::TavrinCameraFit::BannerReserve * eng::Canvas::ScaleFactor();
        EXPECT_GE(drawn.x, 0.0f);
        EXPECT_LE(drawn.XMax(), screen.x);
        EXPECT_LE(drawn.YMax(), screen.y);
        EXPECT_GE(drawn.y, bannerTop) << "under the banner by " << bannerTop - drawn.y << " pixels";
        Snapshot("rest-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
                 "-level" + std::to_string(c.level) + "-stage" +
                 std::to_string(static_cast<int>(c.step) + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{360, 640}, Shape{480, 1040}, Shape{720, 1280},
                                           Shape{768, 1024}, Shape{1536, 2048}, Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

class NotchShapeTest : public GameFlowTest {
  protected:
    // A tall 9:21 phone.
    glm::ivec2 WindowSize() const override { return {360, 840}; }
};

// Under a notch the top bar and the header move down together, still one above the other and
// both above the pane.
TEST_F(NotchShapeTest, TheTopBarMovesBelowTheNotchWithTheHeader) {
    sdk->SetIntResult("isNotchScreen", 1);
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    world->Step(3);
    const float scale = eng::Canvas::ScaleFactor();
    const glm::vec2 screen = eng::GfxDevice::ScreenSize();
    const eng::Rect header =
        world->Scene().Find("Canvas/GameUI/Header")->GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Rect pane = PaneOnScreen(*view);
    for (const eng::Ref<eng::SceneObject>& button :
         {view->btnBack, view->btnRefresh, view->btnSkip, view->btnSkin, view->btnSetting}) {
        ASSERT_TRUE(button);
        SCOPED_TRACE(button->Name());
        const eng::Rect rect = button->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_LE(rect.YMax(), screen.y - game::TavrinSafeArea::DefaultNotchInset * scale + 0.5f)
            << "under the notch";
        EXPECT_GE(rect.y, header.YMax() - 0.5f);
    }
    EXPECT_LE(header.YMax(), screen.y - game::TavrinSafeArea::DefaultNotchInset * scale + 0.5f);
    EXPECT_GE(header.y, pane.YMax());
}

class WindowResizeTest : public GameFlowTest {
  protected:
    glm::ivec2 WindowSize() const override { return {720, 1280}; }
};

// Turning the window mid-stroke keeps the stage, its reading and the stroke going.
TEST_F(WindowResizeTest, AResizeToLandscapeAndBackMidStageKeepsTheStageAndItsReading) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    game::DirtyClean* scrape = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(scrape);
    StrokeTool(*view->scraper, {0, 0}, Columns({-3.1f, -4.2f}, {3.1f, 4.2f}, 0.9f), 0.5f,
               [&] { return scrape->completedObstacleCount > 1; });
    const int knocked = scrape->completedObstacleCount;
    ASSERT_GT(knocked, 1);
    const float fill = view->levelProgress->fillAmount;

    SDL_SetWindowSize(world->Engine().Window(), 1280, 720);
    world->Step(3);
    EXPECT_EQ(eng::GfxDevice::WindowSize(), glm::ivec2(1280, 720));
    EXPECT_NEAR(eng::GfxDevice::ScreenSize().x, 405, 1);
    EXPECT_EQ(view, game::TavrinGameView::instance.Get());
    EXPECT_EQ(view->cleanStep, CleanStep::Step1);
    EXPECT_EQ(scrape->completedObstacleCount, knocked);
    EXPECT_FLOAT_EQ(view->levelProgress->fillAmount, fill);
    // The pane is framed for the column now, and the scraper still answers the finger.
    const eng::Rect pane = PaneOnScreen(*view);
    EXPECT_GE(pane.x, 0.0f);
    EXPECT_LE(pane.XMax(), eng::GfxDevice::ScreenSize().x);
    StrokeTool(*view->scraper, {0, 0}, Columns({-3.1f, -4.2f}, {3.1f, 4.2f}, 0.9f), 0.5f,
               [&] { return scrape->completedObstacleCount > knocked; });
    EXPECT_GT(scrape->completedObstacleCount, knocked);

    SDL_SetWindowSize(world->Engine().Window(), 720, 1280);
    world->Step(3);
    EXPECT_EQ(eng::GfxDevice::ScreenSize(), glm::ivec2(720, 1280));
    EXPECT_EQ(view->cleanStep, CleanStep::Step1);
    EXPECT_GE(scrape->completedObstacleCount, knocked + 1);
}

}  // namespace
}  // namespace test
