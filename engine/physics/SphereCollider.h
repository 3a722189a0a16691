#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace eng {

// A sphere around a centre in the object's local units. Under a non-uniform scale the radius
// follows the largest axis, so the sphere stays a sphere.
class SphereCollider : public Collider {
    ENG_COMPONENT("SphereCollider")
  public:
    static void Reflect(auto& t) {
        ReflectCollider(t);
        t.Field("center", &SphereCollider::center_);
        t.Field("radius", &SphereCollider::radius_);
    }

    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    ::eng::Bounds Bounds() const override;

  protected:
    ::eng::Bounds LocalBounds() const override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace eng
