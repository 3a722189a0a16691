/*
 * StartFlow records where the object stands and how far the target is from it; LateUpdate then
 * places the object from the target's current position, less that offset.
 */
#include "game/cleaning/level/TavrinCameraFlow.h"

namespace game {

void TavrinCameraFlow::StartFlow() {
    startPosition = GetTransform().Position();
    // Without a target following is still switched on with a zero offset, so a target assigned
    // later is met at its own position, apart from the locked axis.
    offset = target ? target->GetTransform().Position() - startPosition : glm::vec3(0);
    flowed = true;
}

void TavrinCameraFlow::LateUpdate() {
    if (!flowed || !target) return;
    glm::vec3 p = target->GetTransform().Position() - offset;
    // Only the first locked axis counts.
    if (lockPosition.x > 0) {
        p.x = startPosition.x;
    } else if (lockPosition.y > 0) {
        p.y = startPosition.y;
    } else if (lockPosition.z > 0) {
        p.z = startPosition.z;
    }
    GetTransform().SetPosition(p);
}

}  // namespace game
