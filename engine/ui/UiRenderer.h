#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/FrameHook.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

class Canvas;
class Graphic;
class SceneObject;

// Draws the canvases over the screen in the Render phase, after the cameras. Each canvas draws
// the enabled graphics it holds (those of a nested canvas draw in that canvas's turn) from the
// scene's list of graphics, in tree order (later siblings on top); they become screen-pixel triangles,
// clipped by RectMasks and faded by CanvasGroups, and are then grouped by texture: an element
// may join an earlier draw of its texture as long as nothing drawn in between overlaps it, so a
// screen of sprites from one atlas and labels costs a handful of draws. Alpha blending, no depth.
class UiRenderer : public FrameHook {
  public:
    // Late in Render, after the cameras.
    static constexpr int HookOrder = 1000;

    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Render() override;
    // The last frame's batches hold the old scene's textures: they go before its assets are swept.
    void OnSceneUnloaded() override;

    // What the last frame drew.
    int LastDrawCalls() const { return lastDrawCalls_; }
    int LastElementCount() const { return lastElements_; }

  private:
    struct Element {
        std::shared_ptr<Texture> texture;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        Rect bounds;
    };
    struct Batch {
        std::shared_ptr<Texture> texture;
        std::unique_ptr<Mesh> mesh;
    };

    // What an object passes on to what it holds: the fade of its groups and those above, the
    // clip of its masks and those above, and the canvas it draws in.
    struct Inherited {
        float alpha = 1.0f;
        std::optional<Rect> clip;
        const Canvas* canvas = nullptr;
    };

    bool EnsureMaterial();
    // Worked out once per object and frame, from the parent's.
    Inherited InheritedAt(const SceneObject& object);
    void Emit(Graphic& graphic, float alpha, const std::optional<Rect>& clip);
    void DrawCanvas(const glm::mat4& viewProj);

    std::shared_ptr<Shader> shader_;
    std::unique_ptr<Material> material_;
    bool shaderFailed_ = false;
    UiGeometry scratch_;
    std::unordered_map<const SceneObject*, Inherited> inherited_;
    std::unordered_map<const Canvas*, std::vector<Graphic*>> graphicsOf_;
    std::vector<Element> elements_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    int lastDrawCalls_ = 0;
    int lastElements_ = 0;
};

}  // namespace eng
