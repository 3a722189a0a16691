/*
 * Checks the camera's conversions between screen pixels, viewport fractions, rays and world
 * points, in both projections, and the choice of the main camera. The fixture's cameras stand at z
 * -10 and look along +z, so a point's depth is its z plus 10. Screen and viewport points carry
 * that depth in their z, which is what lets them be turned back into world points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

using CameraMathTest = RenderFixture;

::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected,
                                   float tolerance = 1e-3f) {
    // Compares component by component, so the tolerance bounds each axis and not the distance
    // between the points.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Half the view's width at distance 1 for a 60 degree field of view on a square screen.
const float Tan30 = std::tan(glm::radians(30.0f));

struct RayCase {
    const char* name;
    bool orthographic;
    glm::vec2 pixel;
    glm::vec3 origin;
    glm::vec3 direction;
};

// Cameras at (2, 3, -10) on the 64×64 screen, near plane 0.3 ahead.
TEST_F(CameraMathTest, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
    // In the orthographic view pixel (64, 64) is 4 units right of and above the centre, so the
    // origin moves from (2, 3) to (6, 7) and the direction stays +z. In perspective the right edge
    // moves the origin by 0.3 × tan 30°, about 0.173, and tilts the direction by the same slope.
    const RayCase cases[] = {
        {"orthographic centre", true, {32, 32}, {2, 3, -9.7f}, {0, 0, 1}},
        {"orthographic corner", true, {64, 64}, {6, 7, -9.7f}, {0, 0, 1}},
        {"perspective centre", false, {32, 32}, {2, 3, -9.7f}, {0, 0, 1}},
        {"perspective right edge",
         false,
         {64, 32},
         {2 + 0.3f * Tan30, 3, -9.7f},
         glm::normalize(glm::vec3(Tan30, 0, 1))},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = AddCamera("Camera", {2, 3});
        camera->orthographic = c.orthographic;
        camera->fieldOfView = 60;
        camera->nearClipPlane = 0.3f;
        const Ray ray = camera->ScreenPointToRay(c.pixel);
        EXPECT_TRUE(VecNear(ray.origin, c.origin));
        EXPECT_TRUE(VecNear(ray.direction, c.direction));
        GetScene().Clear();
    }
}

TEST_F(CameraMathTest, ScreenAndWorldPointsRoundTrip) {
    // The orthographic view spans x -2 to 6 and y -1 to 7, so the second and third points lie
    // outside it: the conversions must not clamp to the screen.
    const glm::vec3 points[] = {{2, 3, 0}, {1.5f, -2, 5}, {-3, 3.5f, 0.5f}, {4, 6.9f, -9}};
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = AddCamera("Camera", {2, 3});
        camera->orthographic = orthographic;
        for (const glm::vec3& world : points) {
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, world.z + 10.0f, 1e-3f) << "depth is the distance along the view";
            EXPECT_TRUE(VecNear(camera->ScreenToWorldPoint(screen), world));
        }
        // The camera's own axis lands on the centre pixel.
        EXPECT_TRUE(VecNear(camera->WorldToScreenPoint({2, 3, 0}), {32, 32, 10}));
        EXPECT_TRUE(VecNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {2, 3, 0}));
        GetScene().Clear();
    }
}

TEST_F(CameraMathTest, OrthographicSizeIsHalfTheHeightAndTheTargetSetsTheAspect) {
    Camera* camera = AddCamera("Camera", {0, 0}, 4);
    auto wide = RenderTarget::Create(32, 16, false, "Wide");
    camera->targetTexture = wide;
    EXPECT_EQ(camera->PixelSize(), glm::ivec2(32, 16));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // Size 4 makes the view 8 units high and aspect 2 makes it 16 wide, so the target's top right
    // pixel corner is (8, 4) from the centre.
    EXPECT_TRUE(VecNear(camera->ScreenToWorldPoint({32, 16, 10}), {8, 4, 0}));
    // P·V takes a world point to clip space.
    const glm::vec4 clip = camera->ViewProjection() * glm::vec4(8, 4, 0, 1);
    // The corner of the view must land on (1, 1) after the divide by w. The z is compared with
    // itself, which leaves it out of the check.
    EXPECT_TRUE(VecNear(glm::vec3(clip) / clip.w, glm::vec3(1, 1, clip.z / clip.w)));
}

TEST_F(CameraMathTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = AddCamera("Untagged");
    // Made and tagged before the expected camera, so a search that ignored the enabled state would
    // answer this one.
    Camera* disabled = AddCamera("Disabled");
    disabled->GetSceneObject().SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* main = AddCamera("Main");
    main->GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_NE(Camera::Main(), untagged);
}

}  // namespace
}  // namespace eng::test
