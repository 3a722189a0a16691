#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/FrameHook.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/glyphs/GlyphAtlas.h"

namespace eng {

class Canvas;
class Graphic;
class SceneObject;

// Draws the canvases over the screen in the Render phase, after the cameras. Each canvas draws
// the enabled graphics it holds (those of a nested canvas draw in that canvas's turn) from the
// scene's list of graphics, in tree order (later siblings on top); they become screen-pixel
// triangles, clipped by RectMasks and faded by CanvasGroups, and the batcher (UiBatcher) draws
// them together: a screen of sprites from a few atlases and labels from the glyph atlas costs a
// draw or two. Alpha blending, no depth. It keeps the run's glyph atlas, which every label draws
// from.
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

    GlyphAtlas& Glyphs() { return glyphs_; }

  private:
    // What an object passes on to what it holds: the fade of its groups and those above, the
    // clip of its masks and those above, and the canvas it draws in.
    struct Inherited {
        float alpha = 1.0f;
        std::optional<Rect> clip;
        const Canvas* canvas = nullptr;
    };

    // Worked out once per object and frame, from the parent's.
    Inherited InheritedAt(const SceneObject& object);
    void Emit(Graphic& graphic, float alpha, const std::optional<Rect>& clip);
    // Hands the batcher one run of the scratch geometry: vertices from `firstVertex`, indices
    // [firstIndex, endIndex).
    void AddRun(const std::shared_ptr<Texture>& texture, size_t firstVertex, size_t firstIndex,
                size_t endIndex, const std::optional<Rect>& clip);

    GlyphAtlas glyphs_;
    UiBatcher batcher_;
    UiGeometry scratch_;
    std::vector<Vertex> runVertices_;
    std::vector<uint32_t> runIndices_;
    std::vector<Vertex> clippedVertices_;
    std::vector<uint32_t> clippedIndices_;
    std::unordered_map<const SceneObject*, Inherited> inherited_;
    std::unordered_map<const Canvas*, std::vector<Graphic*>> graphicsOf_;
    int lastDrawCalls_ = 0;
    int lastElements_ = 0;
};

}  // namespace eng
