#pragma once
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/GfxStats.h"
#include "engine/gfx/Image.h"

namespace eng {

class Material;
class Mesh;
class RenderTarget;
class Texture;

enum class ClearFlags { Color = 1, Depth = 2, ColorAndDepth = 3 };

// Immediate drawing on the current GL ES 3 context. GL has one current context a thread (and
// an engine run one context), so the device is a set of static calls; Init() it once the
// context is current and Shutdown() it before the context is destroyed.
class GfxDevice {
  public:
    static void Init();
    static void Shutdown();
    static bool IsReady() { return ready_; }

    // The game's screen: the whole drawable of the current window, or its portrait column when
    // the window is wider than the game's shapes (ScreenColumn). 0×0 without a window.
    static glm::ivec2 ScreenSize();
    // The drawable size of the current window, side bars included.
    static glm::ivec2 WindowSize();
    // Where the game's screen sits in the window: x, y, width, height.
    static glm::ivec4 ScreenRect();

    // Null draws to the screen. The viewport becomes the whole target.
    static void SetTarget(RenderTarget* target);
    static RenderTarget* Target() { return target_; }
    // In pixels of the current target (for the screen: of the game's screen), origin at the
    // bottom left.
    static void SetViewport(int x, int y, int width, int height);
    static glm::ivec4 Viewport() { return viewport_; }
    // Clears the whole current target (not only the viewport).
    static void Clear(ClearFlags flags, const glm::vec4& colour = glm::vec4(0.0f), float depth = 1.0f);

    // Draws with the material's shader, setting u_Model, u_ViewProj and u_MVP where the shader
    // has them. Answers false (drawing nothing) for an empty mesh or a material without shader.
    static bool DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model,
                         const glm::mat4& viewProj);

    // Whether this frame draws the screen. A headless run whose pictures are looked at only now
    // and then (the tests) leaves most frames' screen undrawn: the screen pass is nearly all of a
    // frame's cost on the software renderer, and nothing of the game's state depends on it. The
    // offscreen targets (the stages' masks, the meter) are drawn every frame regardless. Init()
    // turns it on.
    static void SetScreenDrawn(bool drawn) { screenDrawn_ = drawn; }
    static bool ScreenDrawn() { return screenDrawn_; }

    // The whole window's pixels (side bars included), rows bottom first.
    static Image ReadScreen();
    // In a window wider than the game's screen, fills the side bars in shades of the scene's
    // backdrop colour; the frame's last drawing step, before it is read or presented.
    static void FillSides(const glm::vec4& backdrop);

    static void ResetStats();
    static const GfxStats& Stats();

    // 1×1 opaque white: what samplers without a texture see.
    static const std::shared_ptr<Texture>& WhiteTexture() { return white_; }

  private:
    friend class RenderTarget;
    static void ForgetTarget(const RenderTarget* target);
    static void TargetResized(const RenderTarget* target);
    // Clears whatever framebuffer is bound now.
    static void ClearBound(bool colour, const glm::vec4& value, bool depth, float depthValue);

    static bool ready_;
    static bool screenDrawn_;
    static RenderTarget* target_;  // cleared by the target's destructor, so never dangling
    static glm::ivec4 viewport_;
    static std::shared_ptr<Texture> white_;
};

}  // namespace eng
