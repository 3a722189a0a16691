#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/scene/Component.h"

namespace eng {

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // mass × length / s², over the next step
    Acceleration,    // length / s², over the next step, whatever the mass
    Impulse,         // mass × length / s, at once
    VelocityChange,  // length / s, at once, whatever the mass
};

// Puts the object under the simulation. A dynamic body is moved by gravity, forces and contacts
// and writes its pose back to the transform after every fixed step; a kinematic one is moved
// by its transform or by MovePosition/MoveRotation and pushes dynamic bodies out of its way.
// The colliders of the same object give the body its shape: the first solid one is the body
// itself, the others (and every trigger) ride along with it.
class Rigidbody : public Component {
    ENG_COMPONENT("Rigidbody")
  public:
    // Bits of Constraints(), freezing movement along or rotation about world axes.
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;

    static void Reflect(auto& t) {
        t.Field("isKinematic", &Rigidbody::isKinematic_);
        t.Field("useGravity", &Rigidbody::useGravity_);
        t.Field("mass", &Rigidbody::mass_);
        t.Field("drag", &Rigidbody::drag_);
        t.Field("angularDrag", &Rigidbody::angularDrag_);
        t.Field("constraints", &Rigidbody::constraints_);
    }

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Kilograms; a dynamic body needs a positive mass, so a smaller one counts as 1e-4.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Fraction of the velocity lost per second (linear and angular damping).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    int Constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    // World units per second; after each step, the simulated values.
    glm::vec3 Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& velocity);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // The pose the body takes at the next fixed step: a kinematic body travels there during the
    // step (pushing what is in the way), a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Bumped whenever a setting that changes how the body is simulated changes.
    uint64_t SettingsRevision() const { return settingsRevision_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsObject;
    friend class ContactTracker;

    void SettingsChanged();
    bool HasPendingInput() const {
        return velocitySet_ || angularVelocitySet_ || movePosition_ || moveRotation_ ||
               force_ != glm::vec3(0.0f) || torque_ != glm::vec3(0.0f) || torqueImpulse_ != glm::vec3(0.0f);
    }

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = 0;
    uint64_t settingsRevision_ = 1;

    // Handed to the simulation at the next fixed step (or query), then cleared.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 torqueImpulse_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    // The velocity the body had over the last step, for the contacts that step made.
    glm::vec3 stepVelocity_{0.0f};
};

}  // namespace eng
