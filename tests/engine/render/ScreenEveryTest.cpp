#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

// A camera that sees only `layer`, and one white sprite on that layer in front of it.
eng::Camera* AddCameraWithSprite(eng::Scene& scene, const std::string& name, int layer) {
    eng::SceneObject* eye = scene.CreateObject(name);
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4;
    camera->cullingMask = 1u << layer;
    eng::SceneObject* object = scene.CreateObject(name + "Sprite");
    object->SetLayer(layer);
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    const eng::Image white(4, 4, {255, 255, 255, 255});
    renderer->sprite =
        eng::Sprite::FromTexture(eng::Texture::FromImage(white, {}, name + "White"), {0.5f, 0.5f}, 4.0f);
    return camera;
}

// With the screen drawn every fourth frame, the frames between draw the offscreen cameras only,
// and a screenshot asked for in one of them is taken in a frame that draws the screen.
TEST(ScreenEveryTest, FramesBetweenDrawOnlyOffscreenCamerasAndAScreenshotDrawsItsFrame) {
    test::TestWorld world({.width = 64, .height = 64, .screenEvery = 4});
    auto offscreen = eng::RenderTarget::Create(32, 32, false, "Offscreen");
    ASSERT_TRUE(offscreen);
    AddCameraWithSprite(world.Scene(), "Screen", 0);
    AddCameraWithSprite(world.Scene(), "Target", 1)->targetTexture = offscreen;
    auto* system = eng::Services::Get<eng::RenderSystem>();
    ASSERT_NE(system, nullptr);

    std::vector<int> draws;
    for (int frame = 0; frame < 8; ++frame) {
        world.Step();
        draws.push_back(system->LastFrameStats().drawCalls);
    }
    const int both = draws[0], offscreenOnly = draws[1];
    EXPECT_GT(offscreenOnly, 0) << "the offscreen camera draws in every frame";
    EXPECT_GT(both, offscreenOnly);
    EXPECT_EQ(draws, (std::vector<int>{both, offscreenOnly, offscreenOnly, offscreenOnly, both, offscreenOnly,
                                       offscreenOnly, offscreenOnly}));

    // Frame 8 draws the screen as its turn; frame 9 would not, but a screenshot asks for it.
    world.Step();
    test::TempDir dir;
    const std::string shot = dir.Path() + "/shot.png";
    system->RequestScreenshot(shot);
    world.Step();
    EXPECT_EQ(system->LastFrameStats().drawCalls, both);
    EXPECT_EQ(system->ScreenshotResult(), std::optional<bool>(true));
    EXPECT_TRUE(std::filesystem::exists(shot));
    world.Step();
    EXPECT_EQ(system->LastFrameStats().drawCalls, offscreenOnly) << "and the next frame is between again";
}

}  // namespace
