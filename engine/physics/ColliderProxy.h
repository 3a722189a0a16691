#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace eng {

class Collider;
class Rigidbody;

// What the simulation's objects point back to: the collider a Bullet object stands for and the
// body that carries it. Owned by the physics object that built it.
struct ColliderProxy {
    // Broadphase groups: colliders without a body never meet each other.
    static constexpr int StaticGroup = 1;
    static constexpr int BodyGroup = 2;

    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    uint64_t colliderId = 0;
    uint64_t bodyId = 0;  // 0 without a body

    static int GroupOf(bool hasBody) { return hasBody ? BodyGroup : StaticGroup; }
    static int MaskOf(bool hasBody) { return hasBody ? (StaticGroup | BodyGroup) : BodyGroup; }
};

}  // namespace eng
