/*
 * Describes a box to the physics code as a shape and as local bounds, with each setter announcing
 * the change.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace eng {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    shape.size = glm::abs(size_);
    return shape;
}

::eng::Bounds BoxCollider::LocalBounds() const {
    // Taking the absolute size keeps min from exceeding max when a size is negative.
    glm::vec3 half = glm::abs(size_) * 0.5f;
    return {center_ - half, center_ + half};
}

}  // namespace eng
