/*
 * Moves an object along its own up axis and turns it round when its renderer's box passes the top
 * or bottom of the container's box. Start stores the container's box and sets `ready_` only if
 * both renderers exist. Advance moves first and compares afterwards, so a new speed takes effect
 * on the next step.
 */
#include "game/cleaning/obstacles/TavrinMoveUpDown.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinMoveUpDown::Start() {
    const eng::SceneObject* box = container.Get();
    const eng::Renderer* boxRenderer = box ? box->GetComponent<eng::Renderer>() : nullptr;
    if (!boxRenderer || !GetSceneObject().GetComponent<eng::Renderer>()) {
        // A level authoring fault: without both boxes the lift cannot tell its ends.
        eng::Log::Error("TavrinMoveUpDown on " + GetSceneObject().Name() +
                        " needs a renderer of its own and a container with one");
        return;
    }
    bounds = boxRenderer->Bounds();
    // The first run takes moveUpSpeed with its sign; the later turns use only its size.
    moveSpeed = moveUpSpeed;
    ready_ = true;
}

void TavrinMoveUpDown::FixedUpdate() {
    if (ready_ && LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinMoveUpDown::Advance(float step) {
    eng::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Up() * (moveSpeed * step));
    const eng::Renderer* own = GetSceneObject().GetComponent<eng::Renderer>();
    if (!own) return;
    const eng::Bounds at = own->Bounds();
    // The ends are compared on world y, even when the lift's up axis is tilted. Setting the sign
    // outright keeps it heading back if it is still outside a step later.
    if (at.max.y > bounds.max.y) {
        moveSpeed = -std::fabs(moveDownSpeed);
    } else if (at.min.y < bounds.min.y) {
        moveSpeed = std::fabs(moveUpSpeed);
    }
}

}  // namespace game
