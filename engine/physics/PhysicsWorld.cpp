/*
 * Owns the Bullet world and the list of simulated objects, and connects both to a scene's fixed
 * step. Components announce themselves and their changes, which mark the affected objects; the
 * actual rebuilding waits until SyncTransforms. Both the fixed step and the ray queries sync
 * first, so they work on current transforms. Ray queries share one path that checks the ray,
 * syncs, casts, and passes the result to a small reader.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderPairFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
// Past this a float ray loses the precision a hit point needs; "as far as it goes" stops here.
constexpr float LongestRay = 1e5f;

// Turns a ray into the two end points Bullet wants. Direction (0, 0, 2) with maxDistance 10 ends
// 10 units away, not 20, and an infinite distance ends at LongestRay.
bool RaySegment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) {
    float directionLength = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(directionLength > 1e-12f) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, LongestRay);
    from = BulletMath::ToBullet(ray.origin);
    to = BulletMath::ToBullet(ray.origin + ray.direction / directionLength * length);
    return true;
}

void FillHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float fraction,
             float length, RaycastHit& hit) {
    // PhysicsObject stores a ColliderProxy as the user pointer of what it adds to the world, which
    // is what makes this cast valid.
    const auto* proxy = static_cast<const ColliderProxy*>(object->getUserPointer());
    hit.point = BulletMath::ToGlm(point);
    glm::vec3 n = BulletMath::ToGlm(normal);
    float nl = glm::length(n);
    hit.normal = nl > 0 ? n / nl : n;
    // The fraction runs from 0 to 1 along the shortened segment, so 0.25 of a length of 100 is a
    // distance of 25.
    hit.distance = fraction * length;
    hit.collider = proxy->collider;
    Collider* collider = proxy->collider.Get();
    hit.sceneObject = collider ? &collider->GetSceneObject() : nullptr;
    hit.rigidbody = collider ? collider->AttachedRigidbody() : nullptr;
}
}  // namespace

// The Bullet world keeps bare pointers to the parts passed in here. They are declared before it in
// the class, so they are created earlier and destroyed later.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<ColliderPairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Static colliders update their boxes themselves when their transform moves.
    world_->setForceUpdateAllAabbs(false);
    TypeRegistry& types = TypeRegistry::Instance();
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<MeshCollider>();
    types.Register<Rigidbody>();
}

PhysicsWorld::~PhysicsWorld() {
    Uninstall();
    // Objects take their bodies and colliders out of the world as they are destroyed, so they must
    // go while it still exists.
    objects_.clear();
}

void PhysicsWorld::Install(Scene& scene, int order) {
    // Leaves the previous scene first, so the hook is registered with at most one scene at a time.
    Uninstall();
    scene_ = &scene;
    scene.AddHook(this, order);
    AdoptScene(scene);
}

void PhysicsWorld::Uninstall() {
    if (scene_) scene_->RemoveHook(this);
    scene_ = nullptr;
}

// Takes in components that were enabled before this world was there to be told. Meeting one that
// is already known does no harm, because PhysicsObject ignores a repeated collider or body.
void PhysicsWorld::AdoptScene(Scene& scene) {
    for (Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) {
        if (body->IsActiveAndEnabled() && body->HasAwoken()) AddRigidbody(*body);
    }
    for (Collider* collider : scene.FindObjectsOfType<Collider>()) {
        if (collider->IsActiveAndEnabled() && collider->HasAwoken()) AddCollider(*collider);
    }
}

glm::vec3 PhysicsWorld::Gravity() const {
    return BulletMath::ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(BulletMath::ToBullet(gravity));
    // Bodies copy the world's gravity when added; the ones already there take it now.
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i) {
        btRigidBody* body = btRigidBody::upcast(world_->getCollisionObjectArray()[i]);
        // Bodies that opted out of world gravity keep their own zero gravity.
        if (body && !body->isStaticOrKinematicObject() && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            body->setGravity(world_->getGravity());
            // A body at rest would otherwise sleep on and not react to the new gravity.
            body->activate(true);
        }
    }
}

namespace {
// Binary search for the first object whose id is not below the given one; it depends on objects_
// staying sorted by id.
auto LowerBound(std::vector<std::unique_ptr<PhysicsObject>>& objects, uint64_t id) {
    return std::lower_bound(
        objects.begin(), objects.end(), id,
        [](const std::unique_ptr<PhysicsObject>& o, uint64_t key) { return o->Id() < key; });
}
}  // namespace

PhysicsObject* PhysicsWorld::FindObject(const SceneObject& object) {
    auto it = LowerBound(objects_, object.InstanceId());
    return it != objects_.end() && (*it)->Id() == object.InstanceId() ? it->get() : nullptr;
}

PhysicsObject& PhysicsWorld::ObjectFor(SceneObject& object) {
    auto it = LowerBound(objects_, object.InstanceId());
    if (it != objects_.end() && (*it)->Id() == object.InstanceId()) return **it;
    // Inserting at the found position keeps the order: with ids 3 and 8 present, 5 goes in before
    // 8. The returned reference outlives later insertions, since the list holds pointers.
    return **objects_.insert(it, std::make_unique<PhysicsObject>(*world_, object));
}

void PhysicsWorld::AddCollider(Collider& collider) {
    ObjectFor(collider.GetSceneObject()).AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // An object left without components stays in the list until the next SyncTransforms removes
    // it.
    if (PhysicsObject* object = FindObject(collider.GetSceneObject())) object->RemoveCollider(collider);
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
    ObjectFor(body.GetSceneObject()).SetRigidbody(&body);
    MarkCarriedDirty(body.GetSceneObject());
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
    if (PhysicsObject* object = FindObject(body.GetSceneObject())) object->SetRigidbody(nullptr);
    MarkCarriedDirty(body.GetSceneObject());
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (PhysicsObject* object = FindObject(collider.GetSceneObject())) object->MarkDirty();
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) {
    if (PhysicsObject* object = FindObject(body.GetSceneObject())) object->MarkDirty();
}

void PhysicsWorld::MarkCarriedDirty(const SceneObject& carrier) {
    // Colliders below a body ride with it; whether they do just changed.
    if (carrier.ChildCount() == 0) return;
    // The list knows nothing of the hierarchy, so each object checks for itself whether it lies
    // below the carrier.
    for (auto& object : objects_) object->MarkDirtyIfBelow(carrier);
}

void PhysicsWorld::SyncTransforms() {
    bool finished = false;
    for (auto& object : objects_) {
        // Losing its last component marks an object dirty, and a vanished scene object makes Sync
        // answer true, so asking IsDone only after a true answer is enough. Erasing waits until
        // the loop is over, to keep its iterators valid.
        if (object->Sync() && object->IsDone()) finished = true;
    }
    if (finished)
        std::erase_if(objects_, [](const std::unique_ptr<PhysicsObject>& o) { return o->IsDone(); });
}

// The order matters: velocities are recorded after pending input is applied but before contacts
// alter them, and contacts are dispatched once the transforms hold the new poses.
void PhysicsWorld::FixedStep() {
    SyncTransforms();
    for (auto& object : objects_) object->BeginStep();
    // Zero substeps makes Bullet advance once by the whole time given, without saving up or
    // interpolating a remainder.
    world_->stepSimulation(Time::FixedDeltaTime, 0, Time::FixedDeltaTime);
    for (auto& object : objects_) object->EndStep();
    contacts_->Gather(*dispatcher_);
    contacts_->Dispatch();
}

// Callback decides whether Bullet keeps the closest hit or all of them. An unusable ray returns
// before read is called, so Raycast answers false and RaycastAll an empty list.
template <class Callback, class Read>
void PhysicsWorld::CastRay(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                           Read&& read) {
    btVector3 from, to;
    float length = 0;
    if (!RaySegment(ray, maxDistance, from, to, length)) return;
    SyncTransforms();
    RayQuery<Callback> query(from, to, layerMask, triggers);
    world_->rayTest(from, to, query);
    read(query, length);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           QueryTriggers triggers) {
    bool found = false;
    CastRay<btCollisionWorld::ClosestRayResultCallback>(
        ray, maxDistance, layerMask, triggers, [&](const auto& query, float length) {
            // On a miss the caller's hit is left as it was.
            if (!query.hasHit()) return;
            FillHit(query.m_collisionObject, query.m_hitPointWorld, query.m_hitNormalWorld,
                    query.m_closestHitFraction, length, hit);
            found = true;
        });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    CastRay<btCollisionWorld::AllHitsRayResultCallback>(
        ray, maxDistance, layerMask, triggers, [&](const auto& query, float length) {
            // Bullet keeps the hits in parallel arrays, so one index picks the object, point,
            // normal and fraction that belong together.
            for (int i = 0; i < query.m_collisionObjects.size(); ++i) {
                RaycastHit hit;
                FillHit(query.m_collisionObjects[i], query.m_hitPointWorld[i], query.m_hitNormalWorld[i],
                        query.m_hitFractions[i], length, hit);
                hits.push_back(std::move(hit));
            }
        });
    // Bullet reports hits in the order it meets them in its tree, not by distance; 7, 2, 5 becomes
    // 2, 5, 7, and equal distances keep their reported order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace eng
