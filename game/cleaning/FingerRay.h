#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

// What the stages' finger followers share: where the finger's ray meets the scene.
class FingerRay {
  public:
    FingerRay() = delete;

    // The first collider hit by the main camera's ray through a screen pixel (the moving parts'
    // contact colliders aside); answers false
    // (leaving point alone) when there is no main camera or nothing is hit.
    static bool Cast(glm::vec2 screenPosition, glm::vec3& point);
    // Whether a finger has moved at all since the last handled event.
    static bool MovedFrom(glm::vec2 last, glm::vec2 now);
};

}  // namespace game
