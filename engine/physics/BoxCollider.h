#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace eng {

// A box of the given size around a centre, both in the object's local units.
class BoxCollider : public Collider {
    ENG_COMPONENT("BoxCollider")
  public:
    static void Reflect(auto& t) {
        ReflectCollider(t);
        t.Field("center", &BoxCollider::center_);
        t.Field("size", &BoxCollider::size_);
    }

    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

    ColliderShape Shape() const override;

  protected:
    ::eng::Bounds LocalBounds() const override;

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace eng
