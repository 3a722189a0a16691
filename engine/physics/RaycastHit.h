#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

// Where a ray met a collider. The references read as empty once their targets are destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing back along the ray
    float distance = 0;      // from the ray's origin, in world units
    Ref<Collider> collider;
    Ref<SceneObject> sceneObject;
    Ref<Rigidbody> rigidbody;  // the body the collider belongs to, if any
};

}  // namespace eng
