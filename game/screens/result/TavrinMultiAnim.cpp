/*
 * Moves the indicator a step each frame and turns its distance from local x 0 into a slot, then a
 * multiplier. The slots are measured from the right end alone, so the reading relies on a bar
 * centred on 0.
 */
#include "game/screens/result/TavrinMultiAnim.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/constants/Constant.h"

namespace game {

using Tavrin::Constant;

void TavrinMultiAnim::Awake() {
    // Measured already here so the texts that follow the pointer read the right slot on the
    // frame the view opens, before the first Start.
    MeasureCell();
}

void TavrinMultiAnim::Start() {
    MeasureCell();
}

void TavrinMultiAnim::Update() {
    Move(eng::Time::DeltaTime());
}

void TavrinMultiAnim::Move(float deltaTime) {
    if (stopped) return;
    eng::SceneObject* pointer = indicator.Get();
    if (!pointer) return;
    eng::Transform& transform = pointer->GetTransform();
    glm::vec3 position = transform.LocalPosition() + moveDir * deltaTime * moveSpeed;
    // With the end at 264, a step to 270 lands on 258. Setting the sign through abs, not flipping
    // it, keeps a pointer still outside from turning round twice.
    if (position.x > rightHintPosX) {
        moveSpeed = -std::abs(moveSpeed);
        position.x = 2 * rightHintPosX - position.x;
    } else if (position.x < leftHintPosX) {
        moveSpeed = std::abs(moveSpeed);
        position.x = 2 * leftHintPosX - position.x;
    }
    transform.SetLocalPosition(position);
}

int32_t TavrinMultiAnim::GetPercentIndex() const {
    const eng::SceneObject* pointer = indicator.Get();
    // The defaults give a cell of about 75.4, so slots change near 37.7, 113.1 and 188.6: x = -100
    // reads slot 1. Without an indicator the distance is 0, slot 0.
    const float d = pointer ? std::abs(pointer->GetTransform().LocalPosition().x) : 0.0f;
    if (d < 0.5f * cell) return 0;
    if (d < 1.5f * cell) return 1;
    if (d < 2.5f * cell) return 2;
    return 3;
}

int32_t TavrinMultiAnim::GetMultiClaim() const {
    return Constant::MultiClaimIndex[static_cast<size_t>(GetPercentIndex())];
}

}  // namespace game
