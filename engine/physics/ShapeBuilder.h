#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/ColliderShape.h"

namespace eng {

// A simulation shape with the object's scale baked in, and what it needs kept alive.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // none when the geometry is empty
    std::unique_ptr<btTriangleMesh> mesh;
    glm::vec3 offset{0.0f};  // the shape's centre from the object's origin, scaled, unrotated
};

class ShapeBuilder {
  public:
    // A body that the solver moves cannot be a triangle soup: for it a mesh becomes its hull.
    static BuiltShape Build(const ColliderShape& shape, const glm::vec3& lossyScale, bool movedBySolver);
};

}  // namespace eng
