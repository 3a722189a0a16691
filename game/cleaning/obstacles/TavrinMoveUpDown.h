#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A lift inside a container: it rises slowly along its own up axis until its top reaches the
// container's top, then drops fast until its bottom reaches the container's bottom, and again.
// The container's box is taken once, at start, from its renderer.
class TavrinMoveUpDown : public eng::Component {
    ENG_COMPONENT("TavrinMoveUpDown")
  public:
    eng::Ref<eng::SceneObject> container;
    eng::Bounds bounds;
    float moveUpSpeed = 0.5f;
    float moveDownSpeed = 2.0f;
    // Units per second along its up axis; negative while it falls.
    float moveSpeed = 0;

    static void Reflect(auto& t) {
        t.Field("container", &TavrinMoveUpDown::container);
        t.Field("moveUpSpeed", &TavrinMoveUpDown::moveUpSpeed);
        t.Field("moveDownSpeed", &TavrinMoveUpDown::moveDownSpeed);
    }

    void Start() override;
    void FixedUpdate() override;
    void Advance(float step);

  private:
    bool ready_ = false;
};

}  // namespace game
