#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace game {

// A rotor that swings about the vertical axis between -maxAngle and maxAngle, pausing waitTime
// at each end.
class TavrinRotateAroundComponent : public eng::Component {
    ENG_COMPONENT("TavrinRotateAroundComponent")
  public:
    float rotateSpeed = 60.0f;
    float maxAngle = 45.0f;
    float waitTime = 0.5f;
    float rotation = 0;
    float curWaitTime = 0;
    eng::Ref<eng::Rigidbody> rb;

    static void Reflect(auto& t) {
        t.Field("rotateSpeed", &TavrinRotateAroundComponent::rotateSpeed);
        t.Field("maxAngle", &TavrinRotateAroundComponent::maxAngle);
        t.Field("waitTime", &TavrinRotateAroundComponent::waitTime);
    }

    void Awake() override;
    void FixedUpdate() override;
    void Advance(float step);
};

}  // namespace game
