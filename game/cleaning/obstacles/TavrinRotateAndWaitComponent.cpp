#include "game/cleaning/obstacles/TavrinRotateAndWaitComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinRotateAndWaitComponent::Awake() {
    rb.Reset(GetSceneObject().GetComponent<eng::Rigidbody>());
}

void TavrinRotateAndWaitComponent::FixedUpdate() {
    if (LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinRotateAndWaitComponent::Advance(float step) {
    rotation += rotateSpeed * step;
    const glm::vec3 angles{0, rotation, 0};
    if (eng::Rigidbody* body = rb.Get()) {
        body->MoveRotation(eng::Transform::QuatFromEuler(angles));
    } else {
        GetTransform().SetLocalEulerAngles(angles);
    }
}

}  // namespace game
