/*
 * StartFlow measures the offset and LateUpdate reapplies it; without a target StartFlow leaves the
 * offset and the switch as they were.
 */
#include "game/cleaning/level/TavrinPlayerFlow.h"

namespace game {

void TavrinPlayerFlow::StartFlow() {
    if (!target) return;
    offset = target->GetTransform().Position() - GetTransform().Position();
    flowed = true;
}

void TavrinPlayerFlow::LateUpdate() {
    if (flowed && target) GetTransform().SetPosition(target->GetTransform().Position() - offset);
}

}  // namespace game
