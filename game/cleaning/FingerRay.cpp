#include "game/cleaning/FingerRay.h"

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/cleaning/CleaningLayers.h"

namespace game {

bool FingerRay::Cast(glm::vec2 screenPosition, glm::vec3& point) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return false;
    eng::RaycastHit hit;
    // A wiper passing under the finger must not lift the tool off the glass.
    if (!eng::Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, eng::Physics::Infinity,
                               CleaningLayers::FingerRayMask)) {
        return false;
    }
    point = hit.point;
    return true;
}

bool FingerRay::MovedFrom(glm::vec2 last, glm::vec2 now) {
    glm::vec2 d = now - last;
    return glm::dot(d, d) >= 1e-10f;
}

}  // namespace game
