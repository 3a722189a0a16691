#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace game {

// A turntable: turns about the vertical axis at rotateSpeed degrees a second, through its
// physics body when it has one (so what it carries is pushed along), for as long as the level runs.
class TavrinRotateAndWaitComponent : public eng::Component {
    ENG_COMPONENT("TavrinRotateAndWaitComponent")
  public:
    float rotateSpeed = 60.0f;
    // Degrees turned so far.
    float rotation = 0;
    eng::Ref<eng::Rigidbody> rb;

    static void Reflect(auto& t) { t.Field("rotateSpeed", &TavrinRotateAndWaitComponent::rotateSpeed); }

    void Awake() override;
    void FixedUpdate() override;
    void Advance(float step);
};

}  // namespace game
