/*
 * Works in two stages: DrawDottedLine may be called once per segment to gather a longer path in
 * positions, then Render copies the dot for the whole list. Both lists grow until Clear empties
 * them, so a second Render without a Clear adds a second set of dots.
 */
#include "game/effects/frames/DottedLine.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace game {

void DottedLine::DrawDottedLine(const glm::vec3& start, const glm::vec3& end) {
    // The negated test turns away a NaN spacing as well.
    if (!(Delta > 0.0f)) {
        eng::Log::Error("DottedLine on " + GetSceneObject().Name() + ": the dot spacing must be above 0");
        return;
    }
    const float length = glm::length(end - start);
    // Equal ends have no direction, and the division below would be by zero.
    if (length <= 0.0f) return;
    const glm::vec3 direction = (end - start) / length;
    // Counted rather than summed, so a long line does not drift from float rounding.
    for (int i = 0;; ++i) {
        const float along = static_cast<float>(i) * Delta;
        // With a length of 1 and a Delta of 0.3 the points lie at 0, 0.3, 0.6 and 0.9.
        if (along >= length) break;
        positions.push_back(start + direction * along);
    }
}

void DottedLine::Render() {
    if (!Dot) {
        if (!positions.empty())
            eng::Log::Error("DottedLine on " + GetSceneObject().Name() + " has no dot to copy");
        return;
    }
    for (const glm::vec3& point : positions) {
        eng::SceneObject* dot = eng::Instantiate(*Dot, &GetSceneObject());
        if (!dot) continue;
        eng::Transform& transform = dot->GetTransform();
        transform.SetLocalRotation({1, 0, 0, 0});
        transform.SetLocalScale({Size, Size, Size});
        transform.SetPosition(point);
        dots.emplace_back(dot);
    }
}

void DottedLine::Clear() {
    if (positions.empty()) return;
    for (const eng::Ref<eng::SceneObject>& dot : dots) {
        if (eng::SceneObject* object = dot.Get()) {
            if (eng::Scene* scene = object->GetScene()) scene->Destroy(object);
        }
    }
    dots.clear();
    positions.clear();
}

}  // namespace game
