#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/MeshRenderer.h"
#include "game/cleaning/level/PlayArea.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

using game::CleanStep;

// A stroke's finger speed: a fast flick, some 2500 pixels a second on the 720 × 1280 reference,
// just under the brush's limit.
constexpr float FingerSpeed = 28.0f;

// The three tools, each on a level that opens with its stage.
struct ToolLevel {
    const char* tool;
    int32_t level;
    CleanStep step;
};
constexpr ToolLevel ToolLevels[] = {
    {"scraper", 1, CleanStep::Step1}, {"sprayer", 6, CleanStep::Step2}, {"brush", 19, CleanStep::Step3}};

bool Inside(glm::vec2 p, const eng::Rect& area) {
    constexpr float Slack = 1e-3f;
    return p.x >= area.x - Slack && p.x <= area.XMax() + Slack && p.y >= area.y - Slack &&
           p.y <= area.YMax() + Slack;
}

// At 20, 30 and 60 frames a second a tool keeps under the finger that drags it, fast as it goes,
// and never leaves the play area between the header and the banner, however far the finger goes
// past its edge.
class ToolFollowTest : public GameFlowTest, public ::testing::WithParamInterface<int> {
  protected:
    float FrameTime() const override { return 1.0f / static_cast<float>(GetParam()); }

    // Drags the finger through the points at FingerSpeed, a move a frame, checking after every
    // frame that the tool's working point is in the play area.
    void Drag(const game::CleaningStage& stage, glm::vec2& finger, const std::vector<glm::vec2>& points,
              const eng::Rect& area) {
        const float step = FingerSpeed * FrameTime();
        for (const glm::vec2 goal : points) {
            while (glm::distance(finger, goal) > 1e-5f) {
                const glm::vec2 d = goal - finger;
                finger += glm::length(d) > step ? d * (step / glm::length(d)) : d;
                world->TouchMove(Pixel(finger));
                world->Step();
                ASSERT_TRUE(Inside(stage.WorkPoint(), area))
                    << "the tool left the play area at " << stage.WorkPoint().x << ", "
                    << stage.WorkPoint().y;
            }
        }
    }
};

TEST_P(ToolFollowTest, AFastLoopAndAFastStrokeEndWithTheToolUnderTheFingerAndInsideThePlayArea) {
    ASSERT_TRUE(Boot());
    for (const ToolLevel& c : ToolLevels) {
        SCOPED_TRACE(std::string(c.tool) + " at " + std::to_string(GetParam()) + " frames a second");
        game::TavrinGameView* view = OpenLevel(c.level);
        ASSERT_TRUE(view);
        ASSERT_EQ(view->cleanStep, c.step);
        SlideIn();
        const game::CleaningStage* stage = view->CurrentStage();
        ASSERT_TRUE(stage && !stage->stopped);
        const std::optional<eng::Rect> found = game::PlayArea::World();
        ASSERT_TRUE(found);
        const eng::Rect area = *found;

        // A closed loop from the tool at rest up past the play area's top, over the header,
        // across and back down to where it began.
        const glm::vec2 rest = stage->WorkPoint();
        ASSERT_TRUE(Inside(rest, area));
        glm::vec2 finger = rest;
        // At a low frame rate the finger is on its way before the stroke's first frame.
        world->TouchDown(Pixel(finger));
        finger += glm::vec2(0, FingerSpeed * FrameTime());
        world->TouchMove(Pixel(finger));
        world->Step();
        Drag(*stage, finger,
             {{area.x + 0.3f, area.YMax() + 0.6f}, {area.XMax() - 0.3f, area.YMax() + 0.6f}, rest}, area);
        EXPECT_LT(glm::distance(stage->WorkPoint(), finger), 1e-3f) << "the loop left the tool behind";

        // Straight on to the pane's top left corner, and back under the brush it shows clean.
        const glm::vec2 corner{area.x + 0.5f, area.YMax() - 0.5f};
        Drag(*stage, finger, {corner}, area);
        EXPECT_LT(glm::distance(stage->WorkPoint(), finger), 1e-3f) << "the stroke left the tool behind";
        world->TouchUp(Pixel(finger));
        world->Step();
        if (c.step == CleanStep::Step3) {
            // However far the brush went a frame, it wiped every bit of its way.
            const eng::Camera* camera = view->glassCamera.Get();
            ASSERT_TRUE(camera && camera->targetTexture);
            const eng::Image mask = camera->targetTexture->ReadPixels();
            const eng::Bounds pane = view->levelComp->frame->GetComponent<eng::MeshRenderer>()->Bounds();
            int onPane = 0;
            for (float t = 0.05f; t <= 0.95f; t += 0.025f) {
                const glm::vec2 p = rest + (corner - rest) * t;
                if (p.x < pane.min.x + 0.3f || p.y < pane.min.y + 0.3f || p.x > pane.max.x - 0.3f ||
                    p.y > pane.max.y - 0.3f)
                    continue;
                ++onPane;
                const glm::vec3 texel = camera->WorldToScreenPoint({p, 0});
                EXPECT_GT(mask.Pixel(static_cast<int>(texel.x), static_cast<int>(texel.y)).r, 128)
                    << "a gap in the wipe at " << p.x << ", " << p.y;
            }
            EXPECT_GT(onPane, 10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ToolFollowTest, ::testing::Values(20, 30, 60),
                         [](const ::testing::TestParamInfo<int>& fps) {
                             return std::to_string(fps.param) + "fps";
                         });

}  // namespace
}  // namespace test
