/*
 * Start measures the offset to the target once and LateUpdate keeps it; without a target, Start
 * leaves following off.
 */
#include "game/cleaning/level/TavrinCircleFlow.h"

namespace game {

void TavrinCircleFlow::Start() {
    if (!target) return;
    offset = target->GetTransform().Position() - GetTransform().Position();
    flowed = true;
}

void TavrinCircleFlow::LateUpdate() {
    if (flowed && target) GetTransform().SetPosition(target->GetTransform().Position() - offset);
}

}  // namespace game
