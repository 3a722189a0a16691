/*
 * Swings an object about the vertical axis by keeping a running angle, which is clamped, reversed
 * and paused at either end before TurnAboutUp applies it.
 */
#include "game/cleaning/obstacles/TavrinRotateAroundComponent.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"
#include "game/cleaning/obstacles/TurnAboutUp.h"

namespace game {

void TavrinRotateAroundComponent::Awake() {
    rb.Reset(GetSceneObject().GetComponent<eng::Rigidbody>());
}

void TavrinRotateAroundComponent::FixedUpdate() {
    if (LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinRotateAroundComponent::Advance(float step) {
    if (curWaitTime > 0) {
        curWaitTime -= step;
        return;
    }
    rotation += rotateSpeed * step;
    // The overshoot is dropped: at 44.5 degrees, a 0.02 s step at 60 degrees a second reaches 45.7
    // and is set to 45. The clamped angle is still applied below, before the pause begins.
    if (rotation > maxAngle) {
        rotation = maxAngle;
        rotateSpeed = -std::fabs(rotateSpeed);
        curWaitTime = waitTime;
    } else if (rotation < -maxAngle) {
        rotation = -maxAngle;
        rotateSpeed = std::fabs(rotateSpeed);
        curWaitTime = waitTime;
    }
    TurnAboutUp(GetTransform(), rb.Get(), rotation);
}

}  // namespace game
