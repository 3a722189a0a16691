/*
 * Turns the scene's graphics into batched screen-space triangles once a frame. Render files each
 * graphic under the canvas InheritedAt finds for it, then goes canvas by canvas: Emit fills
 * scratch_ and moves it to the screen, and AddRun cuts it into pieces of one texture for the
 * batcher. The batcher needs BeginFrame first, EndCanvas after each canvas's elements and Draw
 * last. The scratch and run buffers are shared by all elements, so each is finished before the
 * next starts.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClipper.h"

namespace eng {
namespace {

// No clip means unbounded, so r comes back whole. Rectangles that don't meet give a size of zero,
// not an absent clip: x spans 0..10 and 20..30 give x0 = 20, x1 = 10 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& r) {
    if (!clip) return r;
    const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->XMax(), r.XMax()), y1 = std::min(clip->YMax(), r.YMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float GroupAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) alpha *= group->alpha;
    }
    return alpha;
}

std::optional<Rect> MaskRect(const SceneObject& object, std::optional<Rect> clip) {
    const RectMask* mask = object.GetComponent<RectMask>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (mask && mask->Enabled() && rect) return Intersect(clip, rect->ScreenRect());
    return clip;
}

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // The fonts were opened, and the glyphs drawn, for this run's labels.
    glyphs_.Release();
    FontCache::Clear();
}

// Both maps hold raw pointers to the scene's objects, canvases and graphics, so they must not
// outlive it.
void UiRenderer::OnSceneUnloaded() {
    inherited_.clear();
    graphicsOf_.clear();
    batcher_.Forget();
}

void UiRenderer::Render() {
    // Reset before the early returns, so a frame that draws nothing reports zero.
    lastDrawCalls_ = 0;
    lastElements_ = 0;
    if (!GfxDevice::IsReady()) return;
    // Layouts are the interface's state (where a tap lands): they follow every frame.
    Canvas::UpdateAllLayouts();
    if (!GfxDevice::ScreenDrawn()) return;
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    Scene* scene = Services::Get<Scene>();
    if (canvases.empty() || !scene) return;
    glyphs_.BeginFrame();
    batcher_.BeginFrame();
    const glm::vec2 screen = Canvas::ScreenSize();
    GfxDevice::SetTarget(nullptr);
    const glm::mat4 viewProj = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);

    // Each enabled graphic goes to the canvas it draws in, in tree order.
    inherited_.clear();
    graphicsOf_.clear();
    scene->Lists().Of<Graphic>().ForEach<Graphic>([&](Graphic& graphic) {
        if (const Canvas* canvas = InheritedAt(graphic.GetSceneObject()).canvas)
            graphicsOf_[canvas].push_back(&graphic);
    });
    for (Canvas* canvas : canvases) {
        for (Graphic* graphic : graphicsOf_[canvas]) {
            const SceneObject& object = graphic->GetSceneObject();
            // An object's groups fade its own graphics; its masks clip only what lies below it.
            const float alpha = InheritedAt(object).alpha;
            if (alpha <= 0.0f) continue;
            const std::optional<Rect> clip =
                object.Parent() ? InheritedAt(*object.Parent()).clip : std::nullopt;
            if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) continue;
            Emit(*graphic, alpha, clip);
        }
        // Called even when nothing was emitted; it closes the canvas, so regrouping by texture
        // cannot move elements across canvases.
        batcher_.EndCanvas();
    }
    lastElements_ = batcher_.ElementCount();
    lastDrawCalls_ = batcher_.Draw(viewProj);
}

// Parents are resolved first and each result is cached until the next Render, so siblings share
// one walk up the tree. Alphas multiply (0.5 under 0.5 gives 0.25), clips intersect, and the
// nearest enabled canvas wins. The clip includes the object's own mask, which is why Render takes
// the parent's for drawing.
UiRenderer::Inherited UiRenderer::InheritedAt(const SceneObject& object) {
    if (auto it = inherited_.find(&object); it != inherited_.end()) return it->second;
    Inherited at = object.Parent() ? InheritedAt(*object.Parent()) : Inherited{};
    at.alpha *= GroupAlpha(object);
    at.clip = MaskRect(object, at.clip);
    const Canvas* own = object.GetComponent<Canvas>();
    if (own && own->Enabled()) at.canvas = own;
    inherited_[&object] = at;
    return at;
}

void UiRenderer::Emit(Graphic& graphic, float alpha, const std::optional<Rect>& clip) {
    const RectTransform* rect = graphic.GetRectTransform();
    if (!rect) return;
    scratch_.Clear();
    graphic.Populate(scratch_);
    if (scratch_.Empty()) return;
    const glm::mat4& world = rect->GetTransform().LocalToWorld();
    for (Vertex& v : scratch_.Vertices()) {
        // Only x and y survive the transform; depth is flattened, as order alone decides what lies
        // on top.
        v.position = glm::vec3(glm::vec2(world * glm::vec4(v.position, 1.0f)), 0.0f);
        v.color.a *= alpha;
    }
    const std::vector<UiGeometry::Run>& runs = scratch_.Runs();
    const size_t indexCount = scratch_.Indices().size();
    if (runs.empty()) {
        AddRun(graphic.MainTexture(), 0, 0, indexCount, clip);
        return;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t end = i + 1 < runs.size() ? runs[i + 1].firstIndex : indexCount;
        AddRun(runs[i].texture, runs[i].firstVertex, runs[i].firstIndex, end, clip);
    }
}

// Copies one run out of scratch_ with its indices rebased to its first vertex: a run starting at
// vertex 4 with indices 4,5,6 becomes 0,1,2. No index may lie below firstVertex, or the unsigned
// subtraction wraps.
void UiRenderer::AddRun(const std::shared_ptr<Texture>& texture, size_t firstVertex, size_t firstIndex,
                        size_t endIndex, const std::optional<Rect>& clip) {
    if (endIndex <= firstIndex) return;
    const std::vector<Vertex>& vertices = scratch_.Vertices();
    runIndices_.clear();
    size_t endVertex = firstVertex;
    for (size_t k = firstIndex; k < endIndex; ++k) {
        const uint32_t index = scratch_.Indices()[k];
        runIndices_.push_back(index - static_cast<uint32_t>(firstVertex));
        // The highest index used decides where the run's vertices end.
        endVertex = std::max(endVertex, size_t{index} + 1);
    }
    runVertices_.assign(vertices.begin() + static_cast<long>(firstVertex),
                        vertices.begin() + static_cast<long>(endVertex));
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (const Vertex& v : runVertices_) {
        min = glm::min(min, glm::vec2(v.position));
        max = glm::max(max, glm::vec2(v.position));
    }
    Rect bounds{min.x, min.y, max.x - min.x, max.y - min.y};
    if (!clip) {
        batcher_.Add(texture, runVertices_, runIndices_, bounds);
        return;
    }
    if (!clip->Overlaps(bounds)) return;
    clippedVertices_.clear();
    clippedIndices_.clear();
    UiClipper::Clip(runVertices_, runIndices_, *clip, clippedVertices_, clippedIndices_);
    // The bounds shrink with the triangles, so parts cut away don't count as overlaps when the
    // batcher orders elements.
    batcher_.Add(texture, clippedVertices_, clippedIndices_, *Intersect(clip, bounds));
}

}  // namespace eng
