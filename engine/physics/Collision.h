#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

// What a component hears in OnCollisionEnter: the other side of a new contact.
struct Collision {
    Ref<Collider> collider;  // the other collider
    Ref<SceneObject> sceneObject;
    Ref<Rigidbody> rigidbody;  // the other collider's body, if it has one
    glm::vec3 point{0.0f};     // the deepest contact point, in world space
    glm::vec3 normal{0.0f};    // unit length, pointing from the other collider towards this one
    // Velocity of the other object relative to this one just before the step that made the
    // contact (afterwards the solver has already separated them).
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace eng
