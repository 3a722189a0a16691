#pragma once
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody;

// The base of the box, sphere and mesh colliders. A collider follows its object's transform,
// world scale included. It is in the physics world while it is enabled on an active object.
// A trigger takes part in no collision response; it reports OnTriggerEnter instead and is still
// hit by ray casts unless the query asks to skip triggers.
class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The axis-aligned box around the collider in world space.
    virtual ::eng::Bounds Bounds() const;
    // The body that moves this collider: a Rigidbody on its object or, failing that, on the
    // nearest parent that has an active one.
    Rigidbody* AttachedRigidbody() const;

    // The geometry before the object's scale, and a counter bumped whenever it changes.
    virtual ColliderShape Shape() const = 0;
    uint64_t ShapeRevision() const { return shapeRevision_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    template <class T>
    static void ReflectCollider(T& t) {
        t.Field("isTrigger", &Collider::isTrigger_);
    }
    // Setters call this so the simulation rebuilds the shape before its next use.
    void ShapeChanged();
    // The collider's own box before the object's transform.
    virtual ::eng::Bounds LocalBounds() const = 0;
    // The world box around a box given in the object's local space.
    ::eng::Bounds WorldBoxAround(const ::eng::Bounds& local) const;

  private:
    bool isTrigger_ = false;
    uint64_t shapeRevision_ = 1;
};

}  // namespace eng
