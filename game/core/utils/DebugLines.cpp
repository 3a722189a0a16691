/*
 * Turns two world-space points into a new scene object carrying a line renderer, and hands that
 * object back to the caller.
 */
#include "game/core/utils/DebugLines.h"

#include "engine/core/Services.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

eng::SceneObject* DebugLines::DrawLine(const glm::vec3& start, const glm::vec3& end, const eng::Color& color,
                                       eng::SceneObject* parentNode) {
    // Without a scene there is nowhere to put the object, so callers must be ready for null.
    eng::Scene* scene = eng::Services::Require<eng::Scene>("Utils: no scene to draw a line in");
    if (!scene) return nullptr;
    eng::SceneObject* line = scene->CreateObject("Line", parentNode);
    if (parentNode) line->SetLayer(parentNode->Layer());
    eng::Transform& transform = line->GetTransform();
    // The object has to stand at start before the ends are converted below, since the conversion
    // depends on its position; start then becomes the local origin.
    transform.SetPosition(start);
    auto* renderer = line->AddComponent<eng::LineRenderer>();
    // The renderer draws in the object's own space, so the world ends are taken into it.
    renderer->positions = {transform.InverseTransformPoint(start), transform.InverseTransformPoint(end)};
    renderer->startWidth = LineWidth;
    renderer->endWidth = LineWidth;
    renderer->startColor = color;
    renderer->endColor = color;
    return line;
}

}  // namespace game
