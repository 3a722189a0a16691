#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Services.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// The engine booted headless on a 64×64 screen, once per suite; every test starts with an
// empty scene and no cached assets or named targets.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int ScreenSize = 64;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static ::test::TestWorld& World() { return *world_; }
    static Scene& GetScene() { return world_->Scene(); }
    static RenderSystem& System() { return *eng::Services::Get<RenderSystem>(); }
    // The run's named targets.
    static RenderTargetRegistry& Targets() { return *eng::Services::Get<RenderTargetRegistry>(); }

    // An orthographic camera looking along +z from z = -10; with orthographicSize 4 the 64×64
    // screen shows x and y from -4 to 4 around its position, 8 pixels a unit.
    static Camera* AddCamera(const std::string& name, const glm::vec2& at = {0, 0},
                             float orthographicSize = 4);
    // A sprite of one world unit (4×4 white pixels at 4 per unit), tinted.
    static SpriteRenderer* AddSprite(const std::string& name, const glm::vec3& at, const Color& tint,
                                     int layer = 0);
    static std::shared_ptr<Sprite> WhiteSprite(const glm::vec2& pivot = {0.5f, 0.5f});

    // Draws every enabled camera as the frame would, and reads the screen (before it is
    // presented, while its contents are defined).
    static Image DrawScreen();

  private:
    static inline std::unique_ptr<::test::TestWorld> world_;
};

// Red, green and blue within one step; alpha is left out (the screen may have none).
::testing::AssertionResult RgbNear(const glm::u8vec4& actual, const glm::u8vec4& expected);

}  // namespace eng::test
