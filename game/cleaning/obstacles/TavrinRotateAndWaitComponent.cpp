/*
 * Adds each step's turn to a running angle and hands the total to TurnAboutUp, together with the
 * rigidbody found in Awake.
 */
#include "game/cleaning/obstacles/TavrinRotateAndWaitComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"
#include "game/cleaning/obstacles/TurnAboutUp.h"

namespace game {

void TavrinRotateAndWaitComponent::Awake() {
    rb.Reset(GetSceneObject().GetComponent<eng::Rigidbody>());
}

void TavrinRotateAndWaitComponent::FixedUpdate() {
    if (LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinRotateAndWaitComponent::Advance(float step) {
    // The total is not wrapped at 360: ten seconds at 60 degrees a second give 600.
    rotation += rotateSpeed * step;
    TurnAboutUp(GetTransform(), rb.Get(), rotation);
}

}  // namespace game
