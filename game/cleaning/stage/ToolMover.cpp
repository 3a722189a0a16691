#include "game/cleaning/stage/ToolMover.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// Whether the renderer shows when the tool does: enabled, and every object from it up to the
// tool active in itself (the tool may be hidden while it waits; a child hidden on its own, such
// as the brush's stamp, does not show at rest).
bool ShowsWithTool(const eng::Renderer& renderer, const eng::SceneObject& tool) {
    if (!renderer.Enabled()) return false;
    for (const eng::SceneObject* o = &renderer.GetSceneObject(); o && o != &tool; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
    }
    return true;
}

// Shifts the span [low, high] by the least amount that puts it inside [min, max]; one wider
// than that keeps its low end inside.
float ShiftInto(float low, float high, float min, float max) {
    if (high - low > max - min) return min - low;
    if (low < min) return min - low;
    if (high > max) return max - high;
    return 0;
}

}  // namespace

void ToolMover::Take(const eng::Ref<eng::SceneObject>& tool, const glm::vec3& rest) {
    tool_ = tool;
    rest_ = rest;
    if (eng::SceneObject* object = tool_.Get()) {
        object->SetActive(false);
        // With rest x at 2, the tool waits at x 17.
        object->GetTransform().SetPosition(rest_ + glm::vec3(SlideDistance, 0, 0));
    }
}

void ToolMover::FitRest(const eng::Rect& box, glm::vec2 workOffset) {
    eng::SceneObject* object = tool_.Get();
    if (!object || box.width <= 0 || box.height <= 0) return;
    eng::Transform& t = object->GetTransform();
    // The picture about the tool's origin, measured where the tool is now.
    const glm::vec2 origin(t.Position());
    glm::vec2 low = workOffset;
    glm::vec2 high = workOffset;
    for (const eng::Renderer* renderer : object->GetComponentsInChildren<eng::Renderer>(true)) {
        if (!ShowsWithTool(*renderer, *object)) continue;
        const eng::Bounds bounds = renderer->Bounds();
        low = glm::min(low, glm::vec2(bounds.min) - origin);
        high = glm::max(high, glm::vec2(bounds.max) - origin);
    }
    const glm::vec2 shift(ShiftInto(rest_.x + low.x, rest_.x + high.x, box.x, box.XMax()),
                          ShiftInto(rest_.y + low.y, rest_.y + high.y, box.y, box.YMax()));
    if (shift == glm::vec2(0)) return;
    rest_ += glm::vec3(shift, 0);
    t.SetPosition(t.Position() + glm::vec3(shift, 0));
}

void ToolMover::SlideIn(std::function<void()> arrived) {
    eng::SceneObject* object = tool_.Get();
    // With no tool, `arrived` is dropped and never runs.
    if (!object) return;
    object->SetActive(true);
    // Kept so that CancelSlideIn can kill this tween.
    slideIn_ = &eng::Tweens::Move(object->GetTransform(), rest_, SlideSeconds).OnComplete(std::move(arrived));
}

void ToolMover::CancelSlideIn() {
    if (eng::Tween* slide = slideIn_.Get()) slide->Kill();
    slideIn_.Reset();
}

void ToolMover::SlideOut() {
    if (eng::SceneObject* object = tool_.Get()) {
        eng::Transform& t = object->GetTransform();
        // Starts from wherever the last stroke left the tool; CancelSlideIn does not reach this
        // tween.
        eng::Tweens::Move(t, t.Position() + glm::vec3(-SlideDistance, 0, 0), SlideSeconds);
    }
}

void ToolMover::ReturnToRest() {
    if (eng::SceneObject* object = tool_.Get()) object->GetTransform().SetPosition(rest_);
}

void ToolMover::StepTo(const glm::vec3& step, float z) {
    if (eng::SceneObject* object = tool_.Get()) {
        eng::Transform& t = object->GetTransform();
        const glm::vec3 p = t.Position();
        // x and y accumulate, while z is absolute.
        t.SetPosition({p.x + step.x, p.y + step.y, z});
    }
}

}  // namespace game
