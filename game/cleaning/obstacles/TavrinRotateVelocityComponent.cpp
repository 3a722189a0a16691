/*
 * Turns an object about its own rotateAxis by the same angle on each physics step while the level
 * runs.
 */
#include "game/cleaning/obstacles/TavrinRotateVelocityComponent.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinRotateVelocityComponent::FixedUpdate() {
    if (LevelIsRunning()) Advance();
}

void TavrinRotateVelocityComponent::Advance() {
    const float length = glm::length(rotateAxis);
    if (length <= 0) return;
    eng::Transform& transform = GetTransform();
    // angleAxis needs a unit axis, hence the division and the zero check above it.
    const glm::quat turn = glm::angleAxis(glm::radians(rotateSpeed * DegreesPerSpeed), rotateAxis / length);
    // Multiplying on the right makes the axis the object's own; on the left it would be the
    // parent's.
    transform.SetLocalRotation(transform.LocalRotation() * turn);
}

}  // namespace game
