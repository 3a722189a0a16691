#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

// A spinner turning about an axis of its own by a fixed angle every physics step: rotateSpeed
// x 1.2 degrees a step, whatever the step's length. No axis, no turn.
class TavrinRotateVelocityComponent : public eng::Component {
    ENG_COMPONENT("TavrinRotateVelocityComponent")
  public:
    static constexpr float DegreesPerSpeed = 1.2f;

    glm::vec3 rotateAxis{0, 0, 0};
    float rotateSpeed = 1.0f;

    static void Reflect(auto& t) {
        t.Field("rotateAxis", &TavrinRotateVelocityComponent::rotateAxis);
        t.Field("rotateSpeed", &TavrinRotateVelocityComponent::rotateSpeed);
    }

    void FixedUpdate() override;
    // One physics step; its length does not change the angle.
    void Advance();
};

}  // namespace game
