/*
 * Sets the depth of the level's layers on Start and frames the two mask cameras on the pane.
 * InitCamera takes one square from MaskSquare and gives it to both cameras, so their masks cover
 * the same part of the world and line up. Without a frame mesh it logs a warning and moves
 * neither.
 */
#include "game/cleaning/level/TavrinLevelComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TavrinLevelComponent::Start() {
    SetNodeZ(ndStep3.Get(), Step3Z);
    SetNodeZ(ndStep2.Get(), Step2Z);
    SetNodeZ(ndStep1.Get(), Step1Z);
    SetNodeZ(foreground.Get(), ForegroundZ);
}

std::optional<TavrinLevelComponent::Square> TavrinLevelComponent::MaskSquare() const {
    const eng::SceneObject* pane = frame.Get();
    const auto* renderer = pane ? pane->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->mesh) return std::nullopt;
    // The frame sits at the template's origin, unscaled, and the template at the world's origin,
    // so the mesh's own bounds are the pane's place in the world.
    const eng::Bounds& bounds = renderer->mesh->LocalBounds();
    const glm::vec3 size = bounds.Size();
    // Half the larger side lets the square hold the whole pane: one 4 wide and 6 high gives half
    // 3.
    return Square{glm::vec2(bounds.Center()), std::max(size.x, size.y) * 0.5f};
}

void TavrinLevelComponent::InitCamera(eng::Camera* glassCamera, eng::Camera* cleanerCamera) {
    const std::optional<Square> square = MaskSquare();
    if (!square) {
        eng::Log::Warning("TavrinLevelComponent InitCamera: no frame mesh; cameras left as they are");
        return;
    }
    InitOneCamera(glassCamera, square->half, square->centre);
    InitOneCamera(cleanerCamera, square->half, square->centre);
}

void TavrinLevelComponent::InitOneCamera(eng::Camera* c, float size, glm::vec2 center) {
    if (!c) return;
    // Orthographic size is half the view's height, which is why the square's half goes in
    // unchanged.
    c->orthographicSize = size;
    eng::Transform& t = c->GetTransform();
    // Keeping z leaves the camera at its own depth in front of the layers.
    t.SetPosition({center.x, center.y, t.Position().z});
}

void TavrinLevelComponent::SetNodeZ(eng::SceneObject* node, float z) {
    // A template may leave a layer unset; it is then skipped.
    if (!node) return;
    eng::Transform& t = node->GetTransform();
    glm::vec3 p = t.Position();
    t.SetPosition({p.x, p.y, z});
}

}  // namespace game
