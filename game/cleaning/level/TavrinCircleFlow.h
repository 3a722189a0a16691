#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Follows `target` at the offset it had on its first active frame, from then on.
class TavrinCircleFlow : public eng::Component {
    ENG_COMPONENT("TavrinCircleFlow")
  public:
    eng::Ref<eng::SceneObject> target;
    glm::vec3 offset{0};
    bool flowed = false;

    static void Reflect(auto& t) {
        t.Field("target", &TavrinCircleFlow::target);
        t.Method("StopFlow", &TavrinCircleFlow::StopFlow);
    }

    void Start() override;
    void LateUpdate() override;
    void StopFlow() { flowed = false; }
};

}  // namespace game
