#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/support/TestWorld.h"

namespace test {

// Clears the screen before anything renders, so every pixel test starts on black.
class ScreenClear : public eng::FrameHook {
  public:
    void Render() override;
};

// Reads the screen back once everything (the interface included) has drawn.
class ScreenGrab : public eng::FrameHook {
  public:
    void Render() override;
    eng::Image image;
};

// A headless engine with the interface installed, a root canvas and helpers to build elements.
// Screen positions are pixels; with the default 720×1280 screen one canvas unit is one pixel and
// the canvas centre is (360, 640).
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override { Boot(720, 1280); }
    void TearDown() override;
    void Boot(int width, int height);

    // A child with a rect transform centred on its parent (anchors and pivot in the middle).
    eng::SceneObject* MakeRect(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                               glm::vec2 size);
    eng::UiImage* MakeImage(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size, eng::Color colour = eng::Color::White());
    eng::Button* MakeButton(eng::SceneObject* parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size, int* clicks);
    // The canvas point at canvas units from its centre, in screen pixels.
    glm::vec2 Screen(glm::vec2 fromCentre) const;

    // Renders one frame and answers the screen.
    const eng::Image& Frame();
    // Pixels of the last frame inside [x0, x1) × [y0, y1) that are not black.
    int LitPixels(int x0, int y0, int x1, int y1) const;

    std::unique_ptr<TestWorld> world;
    eng::SceneObject* canvas = nullptr;
    ScreenClear clear;
    ScreenGrab grab;
};

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Green{0, 255, 0, 255};
constexpr glm::u8vec4 Blue{0, 0, 255, 255};

// Whether a pixel shows the colour, to a few levels of filtering.
bool Is(const glm::u8vec4& pixel, const glm::u8vec4& colour);

// Names parameterised cases by their `name` member.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

// A texture of the given pixels (rows bottom first), sampled nearest, as one sprite.
std::shared_ptr<eng::Sprite> MakeSprite(int width, int height, const std::vector<glm::u8vec4>& pixels,
                                        glm::vec4 border = glm::vec4(0.0f));

}  // namespace test
