#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace game {

// A wheel rolling under gravity on its object's Rigidbody (the object tagged "Wheel" breaks
// doors). Like every moving part it holds while the level does not run, and rolls on from where
// it stopped with the speed it had; one that has fallen far below where it started is gone.
class TavrinWheel : public eng::Component {
    ENG_COMPONENT("TavrinWheel")
  public:
    // World units below its start at which a fallen wheel is cleared away.
    static constexpr float FallenDepth = 30.0f;

    eng::Ref<eng::Rigidbody> rb;
    // Held by the level; the speeds it had when it stopped.
    bool held = false;
    glm::vec3 heldVelocity{0};
    glm::vec3 heldAngularVelocity{0};
    float startY = 0;

    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    void Hold(eng::Rigidbody& body);
    void Release(eng::Rigidbody& body);
};

}  // namespace game
