/*
 * Describes a sphere to the physics code and reports its bounds. Shape and LocalBounds stay in
 * unscaled local units, while Bounds applies the largest absolute axis scale, the same rule
 * ShapeBuilder uses, so both agree on the sphere's size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/Transform.h"

namespace eng {

void SphereCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    // A negative radius is stored as given and read by magnitude, so -0.5 acts as 0.5.
    shape.radius = std::abs(radius_);
    return shape;
}

::eng::Bounds SphereCollider::Bounds() const {
    const Transform& t = GetTransform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    float r = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    glm::vec3 c = t.TransformPoint(center_);
    return {c - glm::vec3(r), c + glm::vec3(r)};
}

::eng::Bounds SphereCollider::LocalBounds() const {
    float r = std::abs(radius_);
    return {center_ - glm::vec3(r), center_ + glm::vec3(r)};
}

}  // namespace eng
