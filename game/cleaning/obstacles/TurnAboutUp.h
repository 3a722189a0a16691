#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace game {

// Turns a rotor to `degrees` about its up axis: through its rigidbody when it has one, so the
// physics world sweeps it and it knocks the dirt it passes, else by its transform alone.
inline void TurnAboutUp(eng::Transform& transform, eng::Rigidbody* body, float degrees) {
    const glm::vec3 angles{0, degrees, 0};
    if (body) {
        body->MoveRotation(eng::Transform::QuatFromEuler(angles));
    } else {
        transform.SetLocalEulerAngles(angles);
    }
}

}  // namespace game
