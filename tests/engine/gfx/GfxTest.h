#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"

namespace eng::test {

// A real GL ES 3.0 context on SDL's offscreen driver behind a hidden 64×64 window, made once
// per test suite. Each test starts on the screen with clean statistics.
class GfxTest : public ::testing::Test {
  public:
    static constexpr int ScreenSize = 64;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a solid colour from the uniform "_Color", placed by u_MVP.
    static std::shared_ptr<Shader> SolidShader();
    // Samples "_MainTex" at the vertex uv, placed by u_ViewProj · "_Placement" · u_Model.
    static std::shared_ptr<Shader> TexturedShader();

    // Draws the texture with TexturedShader() over the whole of the target, texel centres on
    // pixel centres when the sizes match.
    static void DrawTextureOver(const std::shared_ptr<Texture>& texture, RenderTarget& target);
    // A material of SolidShader() drawing `colour` with the given blend.
    static std::shared_ptr<Material> SolidMaterial(const glm::vec4& colour,
                                                   BlendMode blend = BlendMode::None);
    // Clip space of a target as its pixels: (0, 0) is the bottom-left corner.
    static glm::mat4 PixelSpace(int width, int height);
    // The model matrix that puts the unit quad over a rectangle of pixels.
    static glm::mat4 PixelRect(float x, float y, float width, float height);

    // A path in a folder of this test run, removed after the suite.
    static std::string TempPath(const std::string& fileName);

    // The lines logged during the test.
    const std::vector<std::string>& LogLines() const { return lines_; }
    bool Logged(const std::string& part) const;

  private:
    static void Collect(Log::Level level, std::string_view line, void* user);

    static SDL_Window* window_;
    static SDL_GLContext context_;
    std::vector<std::string> lines_;
    // What an engine run would keep (the work waiting for the present, ...), one per test.
    RunState run_;
    ServiceScope<RunState> runService_{run_};
};

// Exact up to `tolerance` per channel; prints the pixel on failure.
::testing::AssertionResult PixelNear(const glm::u8vec4& actual, const glm::u8vec4& expected,
                                     int tolerance = 1);

}  // namespace eng::test
