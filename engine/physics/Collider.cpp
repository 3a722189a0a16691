/*
 * Connects a collider to the physics world: enabling adds it, disabling removes it, and a shape
 * change bumps the revision and tells the world. Each step tolerates a missing world.
 */
#include "engine/physics/Collider.h"

#include <glm/common.hpp>

#include "engine/core/Services.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Bumped even while disabled or without a world, so a copy cached under the old revision is
    // still recognised as stale.
    ++shapeRevision_;
    if (PhysicsWorld* world = Services::Get<PhysicsWorld>(); world && IsActiveAndEnabled())
        world->ColliderChanged(*this);
}

::eng::Bounds Collider::Bounds() const {
    return WorldBoxAround(LocalBounds());
}

::eng::Bounds Collider::WorldBoxAround(const ::eng::Bounds& local) const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    ::eng::Bounds out;
    // The bits of i pick the corner: 5 is binary 101, so max x, min y, max z. All eight are needed
    // because a rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z);
        glm::vec3 world(m * glm::vec4(corner, 1.0f));
        out.min = i == 0 ? world : glm::min(out.min, world);
        out.max = i == 0 ? world : glm::max(out.max, world);
    }
    return out;
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent()) {
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = Services::Get<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = Services::Get<PhysicsWorld>()) world->RemoveCollider(*this);
}

}  // namespace eng
