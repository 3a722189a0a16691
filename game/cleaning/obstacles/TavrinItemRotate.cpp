/*
 * Turns an object by RotateSpeed scaled with the frame's time, so the turn per second does not
 * depend on the frame rate.
 */
#include "game/cleaning/obstacles/TavrinItemRotate.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinItemRotate::Update() {
    if (LevelIsRunning()) Advance(eng::Time::DeltaTime());
}

void TavrinItemRotate::Advance(float frameTime) {
    GetTransform().Rotate(RotateSpeed * frameTime);
}

}  // namespace game
