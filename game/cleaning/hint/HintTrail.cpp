/*
 * Collects evenly spaced points along segments, then makes a child sprite object at each. Render
 * keeps the points, so calling it twice without Clear puts a second dot on each one.
 */
#include "game/cleaning/hint/HintTrail.h"

#include <glm/geometric.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace game {

void HintTrail::DrawDottedLine(const glm::vec3& start, const glm::vec3& end) {
    // A gap of zero would lay out points for ever.
    if (delta <= 0) return;
    const float length = glm::distance(start, end);
    // Also keeps the division below from dividing by zero.
    if (length <= 0) return;
    const glm::vec3 direction = (end - start) / length;
    // A segment 1 long with a delta of 0.35 gives points at 0, 0.35 and 0.7. Spacing restarts with
    // each segment, so the last gap before a corner can be shorter.
    for (float along = 0; along < length; along += delta) positions.push_back(start + direction * along);
}

void HintTrail::Render() {
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!scene) return;
    for (const glm::vec3& point : positions) {
        eng::SceneObject* object = scene->CreateObject("Dot", &GetSceneObject());
        object->GetTransform().SetPosition(point);
        object->GetTransform().SetLocalScale(glm::vec3(size));
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = dot;
        dots.emplace_back(object);
    }
}

void HintTrail::Clear() {
    if (eng::Scene* scene = GetSceneObject().GetScene()) {
        for (const eng::Ref<eng::SceneObject>& object : dots) {
            if (eng::SceneObject* o = object.Get()) scene->Destroy(o);
        }
    }
    dots.clear();
    positions.clear();
}

}  // namespace game
