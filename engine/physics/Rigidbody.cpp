/*
 * Holds a body's settings and collects input for the simulation without touching Bullet itself. A
 * changed setting raises a revision and marks the body's object for rebuilding, while velocities,
 * forces and moves wait in fields until PhysicsObject picks them up at a sync.
 */
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "engine/core/Services.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace eng {

void Rigidbody::SettingsChanged() {
    // Counted even while disabled or without a world, so a later comparison with the built
    // revision still shows the change.
    ++settingsRevision_;
    if (PhysicsWorld* world = Services::Get<PhysicsWorld>(); world && IsActiveAndEnabled())
        world->RigidbodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again returns early and spares a rebuild.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    angularVelocitySet_ = true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    // The same floor as the simulated body's mass, which also prevents a division by zero below.
    float mass = mass_ > 1e-4f ? mass_ : 1e-4f;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Multiplied by mass because Bullet divides it out again, leaving the acceleration
            // asked for.
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            // An impulse of 6 on a mass of 2 adds 3 to the velocity. Since velocity_ changes at
            // once, several impulses before a sync add up.
            SetVelocity(velocity_ + force / mass);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity_ + force);
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        // One fixed step of the acceleration, which is what a step's torque would have given.
        case ForceMode::Acceleration:
            SetAngularVelocity(angularVelocity_ + torque * Time::FixedDeltaTime);
            break;
        case ForceMode::Impulse:
            // Its effect depends on the body's inertia, which the Bullet body holds, so it is
            // stored until then.
            torqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity_ + torque);
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // Normalized because a rotation is expected to be a unit quaternion, and small errors in the
    // caller's math would otherwise distort it.
    moveRotation_ = glm::normalize(rotation);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = Services::Get<PhysicsWorld>()) world->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = Services::Get<PhysicsWorld>()) world->RemoveRigidbody(*this);
}

}  // namespace eng
