#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/GfxStats.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/scene/FrameHook.h"

namespace eng {

class Camera;
class Renderer;

// Draws the scene's cameras in the render phase of every frame: each enabled camera by depth
// (lowest first) clears its target as its flags say and draws the renderers of its layers,
// opaque ones front to back, then blended ones by sortingOrder and back to front. A frame in
// which no camera draws to the screen leaves the screen black. One is installed by the engine.
class RenderSystem : public FrameHook {
  public:
    // Cameras draw before the user interface, which hooks in after this.
    static constexpr int HookOrder = 0;

    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void EarlyUpdate() override;
    void Render() override;
    void EndOfFrame() override;
    // The last frame's batches hold the old scene's textures: they go before its assets are swept.
    void OnSceneUnloaded() override;

    // Draws one camera now, whether it is enabled or not; the target and viewport that were
    // active come back afterwards.
    void RenderCamera(Camera& camera);
    // Every enabled camera by depth; answers whether one of them drew to the screen.
    bool RenderCameras();

    // What the graphics layer did over the last whole frame (everything drawn between its
    // start and its end, cameras on demand and other services included).
    const GfxStats& LastFrameStats() const { return lastFrame_; }
    // Sprite batches the last camera drew.
    int LastCameraBatches() const { return batcher_.Batches(); }

    // Writes the screen to a PNG at the end of this frame (once everything is drawn, before it
    // is presented). ScreenshotResult() answers whether it was written, none until then.
    void RequestScreenshot(std::string path);
    std::optional<bool> ScreenshotResult() const { return screenshotResult_; }

    // Frees the batch meshes and material copies; the GL context must still be current.
    void Release();

  private:
    struct Item {
        Renderer* renderer;
        std::shared_ptr<Material> material;
        float depth;  // along the camera's view
        bool sprite;
    };
    void Collect(const Camera& camera, std::vector<Item>& opaque, std::vector<Item>& blended) const;
    void Draw(const std::vector<Item>& items, const glm::mat4& viewProj);

    SpriteBatcher batcher_;
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    GfxStats lastFrame_;
    std::string screenshotPath_;
    std::optional<bool> screenshotResult_;
    // The colour the first screen camera clears to: the side bars of a wide window are shades of it.
    glm::vec4 backdrop_{0.9f, 0.82f, 0.69f, 1.0f};
};

}  // namespace eng
