/*
 * Start puts the level's layers at their depths, while InitCamera, a separate call, points both
 * mask cameras at the frame's mesh. InitCamera reaches the cameras through the game view's static
 * instance, so the view must be set by then.
 */
#include "game/cleaning/level/TavrinLevelComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

void TavrinLevelComponent::Start() {
    SetNodeZ(ndStep3.Get(), Step3Z);
    SetNodeZ(ndStep2.Get(), Step2Z);
    SetNodeZ(ndStep1.Get(), Step1Z);
    SetNodeZ(foreground.Get(), ForegroundZ);
}

void TavrinLevelComponent::InitCamera() {
    TavrinGameView* view = TavrinGameView::instance.Get();
    eng::SceneObject* pane = frame.Get();
    auto* renderer = pane ? pane->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!view || !renderer || !renderer->mesh) {
        eng::Log::Warning(
            "TavrinLevelComponent InitCamera: no game view or no frame mesh; cameras left as they are");
        return;
    }
    // The frame sits at the template's origin, unscaled, and the template at the world's origin,
    // so the mesh's own bounds are the pane's place in the world.
    const eng::Bounds& bounds = renderer->mesh->LocalBounds();
    glm::vec3 size = bounds.Size();
    // Half the longer side becomes half the view's height: a pane of 4 x 6 or 6 x 4 gives 3, a
    // view 6 units high. A wide pane fits sideways only if the view is at least as wide as it is
    // high.
    float half = std::max(size.x, size.y) * 0.5f;
    glm::vec2 center(bounds.Center());
    InitOneCamera(view->glassCamera.Get(), half, center);
    InitOneCamera(view->cleanerCamera.Get(), half, center);
}

// A missing camera is skipped without a warning, and the other one is still framed.
void TavrinLevelComponent::InitOneCamera(eng::Camera* c, float size, glm::vec2 center) {
    if (!c) return;
    c->orthographicSize = size;
    eng::Transform& t = c->GetTransform();
    t.SetPosition({center.x, center.y, t.Position().z});
}

// Only z changes, so a layer keeps its place in the pane; an unset layer is skipped.
void TavrinLevelComponent::SetNodeZ(eng::SceneObject* node, float z) {
    if (!node) return;
    eng::Transform& t = node->GetTransform();
    glm::vec3 p = t.Position();
    t.SetPosition({p.x, p.y, z});
}

}  // namespace game
