#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

// What the stages' finger followers share: where the finger's ray meets the scene, and the
// relative step a tool takes towards it.
class FingerRay {
  public:
    FingerRay() = delete;

    // The first collider hit by the main camera's ray through a screen pixel (the moving parts'
    // contact colliders aside); answers false
    // (leaving point alone) when there is no main camera or nothing is hit.
    static bool Cast(glm::vec2 screenPosition, glm::vec3& point);
    // Casts for a tool that follows the finger by relative steps: the step from lastHit to this
    // hit, no longer than maxLength and zero at a stroke's start; lastHit becomes this hit. Answers
    // false, changing nothing, when the ray hits nothing.
    static bool Follow(glm::vec2 screenPosition, bool start, float maxLength, glm::vec3& lastHit,
                       glm::vec3& step);
    // Whether a finger has moved at all since the last handled event.
    static bool MovedFrom(glm::vec2 last, glm::vec2 now);
};

}  // namespace game
