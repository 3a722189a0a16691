/*
 * Declares a follower that is switched on and off through StartFlow and StopFlow, both also
 * registered by name in Reflect, while LateUpdate does the moving.
 */
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Follows `target` at the offset it had when StartFlow was called.
class TavrinPlayerFlow : public eng::Component {
    ENG_COMPONENT("TavrinPlayerFlow")
  public:
    eng::Ref<eng::SceneObject> target;
    glm::vec3 offset{0};
    bool flowed = false;

    static void Reflect(auto& t) {
        t.Field("target", &TavrinPlayerFlow::target);
        t.Method("StartFlow", &TavrinPlayerFlow::StartFlow);
        t.Method("StopFlow", &TavrinPlayerFlow::StopFlow);
    }

    void StartFlow();
    // The old offset stays, but StartFlow measures a new one, so following resumes from where the
    // object then stands, without a jump.
    void StopFlow() { flowed = false; }
    void LateUpdate() override;
};

}  // namespace game
