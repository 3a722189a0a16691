#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FrameHook.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace eng {

class Collider;
class ColliderPairFilter;
class ContactTracker;
class PhysicsObject;
class Rigidbody;
class Scene;
class SceneObject;

// The simulation behind the colliders and bodies of the running scene. Each fixed step it
// brings the simulation up to date with the transforms, advances it by exactly one fixed step,
// writes the moving bodies back to their transforms and reports the contacts that began.
// The components and the Physics facade use the world installed in eng::Services.
class PhysicsWorld : public FrameHook {
  public:
    static constexpr int HookOrder = -500;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Joins the scene's frame and takes in the colliders and bodies already in it. Uninstall
    // (or destroy the world) before the scene goes.
    void Install(Scene& scene, int order = HookOrder);
    void Uninstall();

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void FixedStep() override;

    // Closest hit along the ray within maxDistance; the direction need not be unit length.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                 QueryTriggers triggers);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggers triggers);
    // Brings the simulation up to the transforms now (queries do it themselves).
    void SyncTransforms();

    // Objects with colliders or a body in the simulation (for diagnostics and tests).
    size_t ObjectCount() const { return objects_.size(); }

    // ---- used by the components as they are enabled and disabled
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void ColliderChanged(Collider& collider);
    void RigidbodyChanged(Rigidbody& body);

  private:
    PhysicsObject& ObjectFor(SceneObject& object);
    PhysicsObject* FindObject(const SceneObject& object);
    void MarkCarriedDirty(const SceneObject& carrier);
    void AdoptScene(Scene& scene);
    template <class Callback, class Read>
    void CastRay(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggers triggers, Read&& read);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<ColliderPairFilter> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    // Sorted by instance id, so the order (and the simulation) is the same on every run; a
    // flat list because every query walks it.
    std::vector<std::unique_ptr<PhysicsObject>> objects_;
    Scene* scene_ = nullptr;
};

}  // namespace eng
