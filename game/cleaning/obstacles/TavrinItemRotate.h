#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

// A collectable turning on the spot: RotateSpeed Euler degrees a second about its own axes, each
// frame while the level runs.
class TavrinItemRotate : public eng::Component {
    ENG_COMPONENT("TavrinItemRotate")
  public:
    glm::vec3 RotateSpeed{0, 40, 0};

    static void Reflect(auto& t) { t.Field("RotateSpeed", &TavrinItemRotate::RotateSpeed); }

    void Update() override;
    // One frame of the given length.
    void Advance(float frameTime);
};

}  // namespace game
