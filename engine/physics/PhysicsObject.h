#pragma once
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ShapeBuilder.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

// The simulation side of one scene object: its enabled colliders and its body. It is rebuilt
// from the components whenever they change (a collider comes or goes, a shape or the scale
// changes, a body setting changes) and otherwise only follows the transform.
class PhysicsObject {
  public:
    PhysicsObject(btDiscreteDynamicsWorld& world, SceneObject& object);
    ~PhysicsObject();
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;

    uint64_t Id() const { return id_; }  // the scene object's instance id

    void AddCollider(Collider& collider);
    void RemoveCollider(const Collider& collider);
    void SetRigidbody(Rigidbody* body);
    // Something that decides how this object's colliders are carried changed (a parent's body).
    void MarkDirty();
    void MarkDirtyIfBelow(const SceneObject& ancestor);
    // Nothing left to simulate, or the scene object is gone.
    bool IsDone() const;

    // Before each step and query: applies the components' changes and the transform's pose.
    // Answers whether anything had to be done.
    bool Sync();
    // Just before a step: what the contacts of this step will report as the body's velocity.
    void BeginStep();
    // After a step: a moving body's pose goes back to the transform, its velocity to the body.
    void EndStep();

  private:
    struct Part {
        Ref<Collider> collider;
        uint64_t revision = 0;
        BuiltShape shape;
        std::unique_ptr<btCollisionObject> object;  // none for the part that is the body itself
        ColliderProxy proxy;
    };

    bool NeedsRebuild(Rigidbody* body) const;
    void ApplyMoves(Rigidbody& body);
    void Build();
    void BuildBody(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation);
    void ApplySettings(Rigidbody& body);
    void ApplyInput(Rigidbody& body);
    void Teardown();
    void PlaceParts(const glm::vec3& position, const glm::quat& rotation, bool withBody);
    bool IsDynamic() const;

    btDiscreteDynamicsWorld& world_;
    Ref<SceneObject> object_;
    uint64_t id_;
    Ref<Rigidbody> rigidbody_;
    std::vector<Ref<Collider>> colliders_;
    bool dirty_ = true;

    std::vector<std::unique_ptr<Part>> parts_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    ColliderProxy bodyProxy_;  // stands for a body without a solid collider
    int bodyPart_ = -1;        // the part whose shape the body uses
    uint64_t transformVersion_ = 0;
    glm::vec3 scale_{1.0f};
    uint64_t settingsRevision_ = 0;
};

}  // namespace eng
