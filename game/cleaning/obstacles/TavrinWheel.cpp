/*
 * Each physics step compares whether the level runs with `held`, and freezes or frees the wheel's
 * body when the two disagree. The speeds Hold saves are the ones Release gives back, and the
 * height Start records is what the fall check measures from.
 */
#include "game/cleaning/obstacles/TavrinWheel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinWheel::Awake() {
    rb.Reset(GetSceneObject().GetComponent<eng::Rigidbody>());
}

void TavrinWheel::Start() {
    startY = GetTransform().Position().y;
    // Before the level's first running step it stands where the template put it.
    if (eng::Rigidbody* body = rb.Get(); body && !LevelIsRunning()) Hold(*body);
}

void TavrinWheel::FixedUpdate() {
    eng::Rigidbody* body = rb.Get();
    if (!body) return;
    const bool running = LevelIsRunning();
    if (!running && !held) Hold(*body);
    if (running && held) Release(*body);
    // With startY at 5 the wheel is destroyed once its y drops below -25.
    if (running && GetTransform().Position().y < startY - FallenDepth) {
        if (eng::Scene* scene = GetSceneObject().GetScene()) scene->Destroy(&GetSceneObject());
    }
}

void TavrinWheel::Hold(eng::Rigidbody& body) {
    held = true;
    // The speeds are read while the body still moves freely, before it turns kinematic.
    heldVelocity = body.Velocity();
    heldAngularVelocity = body.AngularVelocity();
    body.SetIsKinematic(true);
}

void TavrinWheel::Release(eng::Rigidbody& body) {
    held = false;
    body.SetIsKinematic(false);
    body.SetVelocity(heldVelocity);
    body.SetAngularVelocity(heldAngularVelocity);
}

}  // namespace game
