/*
 * Compares the pairs touching after a step with those of the step before and calls the enter
 * handlers for new ones. Gather records contacts without calling any handler; Dispatch has to
 * follow before the next Gather, which discards what is still waiting. Handlers may destroy
 * objects, so colliders and listeners are held by Ref and looked up again between calls.
 */
#include "engine/physics/ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace eng {
namespace {
const ColliderProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<const ColliderProxy*>(object->getUserPointer()) : nullptr;
}

// The components to call, taken before any of them runs: a handler may add or destroy some.
std::vector<Ref<Component>> Listeners(const SceneObject& object) {
    std::vector<Ref<Component>> out;
    out.reserve(object.Components().size());
    for (const auto& c : object.Components()) {
        if (c->HasAwoken()) out.emplace_back(c.get());
    }
    return out;
}

}  // namespace

glm::vec3 ContactTracker::StepVelocity(const Ref<Rigidbody>& body) {
    const Rigidbody* b = body.Get();
    // A missing or destroyed body counts as standing still.
    return b ? b->stepVelocity_ : glm::vec3(0.0f);
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    scratch_.clear();
    fresh_.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // Bullet also keeps points that are close but apart, with a positive distance. Distances
        // 0.02, -0.01 and -0.03 select the third point; if all are positive the pair counts as not
        // touching.
        int deepest = -1;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            float distance = manifold->getContactPoint(j).getDistance();
            if (distance <= 0 &&
                (deepest < 0 || distance < manifold->getContactPoint(deepest).getDistance())) {
                deepest = j;
            }
        }
        if (deepest < 0) continue;
        const ColliderProxy* a = ProxyOf(manifold->getBody0());
        const ColliderProxy* b = ProxyOf(manifold->getBody1());
        if (!a || !b || !a->collider || !b->collider) continue;
        // Ordering the ids gives one key whichever side Bullet lists first: (7,3) and (3,7) both
        // become (3,7).
        auto key = std::minmax(a->colliderId, b->colliderId);
        // The insert fails when another manifold already reported this pair in the same step;
        // touching_ still holds the previous step here.
        if (!scratch_.insert(key).second || touching_.count(key)) continue;
        const btManifoldPoint& p = manifold->getContactPoint(deepest);
        fresh_.push_back(
            {*a, *b, BulletMath::ToGlm(p.getPositionWorldOnB()), BulletMath::ToGlm(p.m_normalWorldOnB)});
    }
    touching_.swap(scratch_);
}

void ContactTracker::Dispatch() {
    // Taken out first so that a handler calling Clear cannot invalidate the loop.
    auto contacts = std::move(fresh_);
    fresh_.clear();
    for (const Contact& c : contacts) {
        Collider* a = c.a.collider.Get();
        Collider* b = c.b.collider.Get();
        if (!a || !b) continue;
        // Two colliders that no body carries never report (nothing moved them into each other).
        if (!a->AttachedRigidbody() && !b->AttachedRigidbody()) continue;
        // One trigger is enough to make both sides hear a trigger event instead of a collision.
        if (a->IsTrigger() || b->IsTrigger()) {
            NotifyTrigger(a->GetSceneObject(), c.b.collider);
            if (Collider* stillB = c.b.collider.Get(); stillB && c.a.collider) {
                NotifyTrigger(stillB->GetSceneObject(), c.a.collider);
            }
        } else {
            NotifyCollision(a->GetSceneObject(), c.a, c.b, c.point, c.normalOnB);
            // The first side's handlers may have destroyed either collider, so both are checked
            // again. The normal is negated because each side expects it to point towards itself.
            if (Collider* stillB = c.b.collider.Get(); stillB && c.a.collider) {
                NotifyCollision(stillB->GetSceneObject(), c.b, c.a, c.point, -c.normalOnB);
            }
        }
    }
}

void ContactTracker::NotifyTrigger(SceneObject& object, const Ref<Collider>& other) {
    for (const Ref<Component>& ref : Listeners(object)) {
        Collider* o = other.Get();
        if (!o) return;
        if (Component* c = ref.Get()) c->OnTriggerEnter(*o);
    }
}

void ContactTracker::NotifyCollision(SceneObject& object, const ColliderProxy& self,
                                     const ColliderProxy& other, const glm::vec3& point,
                                     const glm::vec3& normal) {
    Collision collision;
    collision.collider = other.collider;
    if (Collider* o = other.collider.Get()) collision.sceneObject = &o->GetSceneObject();
    collision.rigidbody = other.rigidbody;
    collision.point = point;
    collision.normal = normal;
    // For a body falling at (0,-5,0) onto a still floor, the body hears (0,5,0) and the floor
    // hears (0,-5,0).
    collision.relativeVelocity = StepVelocity(other.rigidbody) - StepVelocity(self.rigidbody);
    for (const Ref<Component>& ref : Listeners(object)) {
        if (!other.collider) return;
        if (Component* c = ref.Get()) c->OnCollisionEnter(collision);
    }
}

void ContactTracker::Clear() {
    // With the pairs forgotten, those still in contact count as new at the next Gather.
    touching_.clear();
    fresh_.clear();
}

}  // namespace eng
