#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Keeps its object at a fixed offset from `target` once StartFlow is called; the first positive
// component of `lockPosition` (x, then y, then z) pins that axis where following began.
class TavrinCameraFlow : public eng::Component {
    ENG_COMPONENT("TavrinCameraFlow")
  public:
    eng::Ref<eng::SceneObject> target;
    glm::vec3 offset{0};
    bool flowed = false;
    glm::vec3 startPosition{0};
    glm::vec3 lockPosition{0};

    static void Reflect(auto& t) {
        t.Field("target", &TavrinCameraFlow::target);
        t.Field("lockPosition", &TavrinCameraFlow::lockPosition);
        t.Method("StartFlow", &TavrinCameraFlow::StartFlow);
        t.Method("StopFlow", &TavrinCameraFlow::StopFlow);
    }

    void StartFlow();
    void StopFlow() { flowed = false; }
    void LateUpdate() override;
};

}  // namespace game
