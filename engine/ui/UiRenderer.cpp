#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include "engine/core/Services.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/resources/Resources.h"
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

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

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
    // The fonts were opened for this run's labels.
    FontCache::Clear();
}

void UiRenderer::OnSceneUnloaded() {
    elements_.clear();
    inherited_.clear();
    graphicsOf_.clear();
    for (Batch& batch : batches_) batch.texture.reset();
    if (material_) material_->SetTexture("_MainTex", nullptr);
}

bool UiRenderer::EnsureMaterial() {
    if (material_) return true;
    if (shaderFailed_) return false;
    // Interface batches are sprite batches whose vertices are already in screen pixels (u_MVP is
    // the screen's projection); labels are white glyphs with coverage in alpha, tinted by the
    // vertex colour like any sprite.
    const auto source = Resources::ReadText("Shaders/Sprite", {".glsl"});
    if (source) shader_ = Shader::FromCombined("Shaders/Sprite", *source);
    if (!shader_) {
        Log::Error("the interface cannot draw: no usable shader \"Shaders/Sprite\"");
        shaderFailed_ = true;
        return false;
    }
    material_ = std::make_unique<Material>(shader_, "UI");
    material_->SetColor("_Color", glm::vec4(1.0f));
    material_->SetBlend(BlendMode::Alpha);
    material_->SetDepthTest(false);
    material_->SetDepthWrite(false);
    material_->SetCull(CullMode::Off);
    return true;
}

void UiRenderer::Render() {
    lastDrawCalls_ = 0;
    lastElements_ = 0;
    if (!GfxDevice::IsReady()) return;
    // Layouts are the interface's state (where a tap lands): they follow every frame.
    Canvas::UpdateAllLayouts();
    if (!GfxDevice::ScreenDrawn()) return;
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    Scene* scene = Services::Get<Scene>();
    if (canvases.empty() || !scene || !EnsureMaterial()) return;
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
        elements_.clear();
        vertices_.clear();
        indices_.clear();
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
        lastElements_ += static_cast<int>(elements_.size());
        DrawCanvas(viewProj);
    }
}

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
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (Vertex& v : scratch_.Vertices()) {
        v.position = glm::vec3(glm::vec2(world * glm::vec4(v.position, 1.0f)), 0.0f);
        v.color.a *= alpha;
        min = glm::min(min, glm::vec2(v.position));
        max = glm::max(max, glm::vec2(v.position));
    }
    Element element;
    element.texture = graphic.MainTexture();
    element.bounds = {min.x, min.y, max.x - min.x, max.y - min.y};
    element.firstVertex = vertices_.size();
    element.firstIndex = indices_.size();
    if (clip) {
        if (!Overlaps(*clip, element.bounds)) return;
        UiClipper::Clip(scratch_.Vertices(), scratch_.Indices(), *clip, vertices_, indices_);
        element.bounds = *Intersect(clip, element.bounds);
    } else {
        vertices_.insert(vertices_.end(), scratch_.Vertices().begin(), scratch_.Vertices().end());
        indices_.insert(indices_.end(), scratch_.Indices().begin(), scratch_.Indices().end());
    }
    element.vertexCount = vertices_.size() - element.firstVertex;
    element.indexCount = indices_.size() - element.firstIndex;
    if (element.indexCount == 0) return;
    elements_.push_back(std::move(element));
}

void UiRenderer::DrawCanvas(const glm::mat4& viewProj) {
    // An element's layer is one above every earlier element it overlaps with another texture
    // (and the same as one it overlaps with its own), so elements of a layer never overlap
    // across textures and may be drawn grouped by texture.
    const size_t count = elements_.size();
    std::vector<int> layer(count, 0);
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (!Overlaps(elements_[i].bounds, elements_[j].bounds)) continue;
            const int needed = layer[j] + (elements_[j].texture == elements_[i].texture ? 0 : 1);
            layer[i] = std::max(layer[i], needed);
        }
    }
    // An element may also go higher, up to just below the first later element that overlaps it
    // with another texture. Later elements settle first: each joins the highest layer within its
    // reach where a later element of its texture draws already, or else goes as high as it can
    // and leaves room below for the earlier ones (a row of buttons under a dialog's dimmer draws
    // with the dimmer). Every move keeps each overlap in order; the raised layering is used when
    // it makes no more draws than the lowest one.
    std::vector<int> raised = layer;
    for (size_t k = count; k-- > 0;) {
        int highest = std::numeric_limits<int>::max();
        for (size_t j = k + 1; j < count; ++j) {
            if (!Overlaps(elements_[k].bounds, elements_[j].bounds)) continue;
            highest = std::min(highest, raised[j] - (elements_[j].texture == elements_[k].texture ? 0 : 1));
        }
        if (highest == std::numeric_limits<int>::max()) continue;  // nothing later overlaps it
        int join = -1;
        for (size_t j = k + 1; j < count; ++j) {
            if (elements_[j].texture == elements_[k].texture && raised[j] >= layer[k] && raised[j] <= highest)
                join = std::max(join, raised[j]);
        }
        raised[k] = join >= 0 ? join : std::max(layer[k], highest);
    }
    // Within a layer, textures in the order they first appear, except that the texture the
    // layer below ended with goes first and continues its draw.
    auto orderOf = [&](const std::vector<int>& layers) {
        std::vector<size_t> firstSeen(count);
        for (size_t i = 0; i < count; ++i) {
            firstSeen[i] = i;
            for (size_t j = 0; j < i; ++j) {
                if (layers[j] == layers[i] && elements_[j].texture == elements_[i].texture) {
                    firstSeen[i] = firstSeen[j];
                    break;
                }
            }
        }
        std::vector<size_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (layers[a] != layers[b]) return layers[a] < layers[b];
            return firstSeen[a] < firstSeen[b];
        });
        for (size_t begin = 0; begin < count;) {
            size_t end = begin;
            while (end < count && layers[order[end]] == layers[order[begin]]) ++end;
            if (begin > 0) {
                const Texture* below = elements_[order[begin - 1]].texture.get();
                std::stable_partition(order.begin() + static_cast<long>(begin),
                                      order.begin() + static_cast<long>(end),
                                      [&](size_t e) { return elements_[e].texture.get() == below; });
            }
            begin = end;
        }
        return order;
    };
    // A draw for each change of texture along the order.
    auto draws = [&](const std::vector<size_t>& order) {
        size_t n = 0;
        for (size_t i = 0; i < count; ++i)
            n += i == 0 || elements_[order[i]].texture != elements_[order[i - 1]].texture;
        return n;
    };
    std::vector<size_t> order = orderOf(layer);
    std::vector<size_t> raisedOrder = orderOf(raised);
    if (draws(raisedOrder) <= draws(order)) order = std::move(raisedOrder);

    std::vector<Vertex> batchVertices;
    std::vector<uint32_t> batchIndices;
    size_t at = 0;
    while (at < count) {
        const std::shared_ptr<Texture>& texture = elements_[order[at]].texture;
        batchVertices.clear();
        batchIndices.clear();
        for (; at < count && elements_[order[at]].texture == texture; ++at) {
            const Element& e = elements_[order[at]];
            const auto base = static_cast<uint32_t>(batchVertices.size());
            batchVertices.insert(batchVertices.end(), vertices_.begin() + static_cast<long>(e.firstVertex),
                                 vertices_.begin() + static_cast<long>(e.firstVertex + e.vertexCount));
            for (size_t k = 0; k < e.indexCount; ++k) {
                batchIndices.push_back(base + indices_[e.firstIndex + k]);
            }
        }
        // Batch meshes are kept from frame to frame, so their buffers are refilled in place.
        const size_t slot = static_cast<size_t>(lastDrawCalls_);
        if (batches_.size() <= slot)
            batches_.push_back({nullptr, std::make_unique<Mesh>(MeshUsage::Dynamic)});
        Batch& batch = batches_[slot];
        batch.texture = texture;
        batch.mesh->SetVertices(batchVertices);
        if (batchVertices.size() <= 0xFFFF) {
            std::vector<uint16_t> narrow(batchIndices.begin(), batchIndices.end());
            batch.mesh->SetIndices(std::span<const uint16_t>(narrow));
        } else {
            batch.mesh->SetIndices(std::span<const uint32_t>(batchIndices));
        }
        material_->SetTexture("_MainTex", texture);
        if (GfxDevice::DrawMesh(*batch.mesh, *material_, glm::mat4(1.0f), viewProj)) ++lastDrawCalls_;
    }
}

}  // namespace eng
