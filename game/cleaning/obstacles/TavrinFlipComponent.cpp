/*
 * Swings an object's local z angle between two limits by sending the accumulated running time
 * through a triangle wave.
 */
#include "game/cleaning/obstacles/TavrinFlipComponent.h"

#include <cmath>

#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

float TavrinFlipComponent::PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float cycle = 2 * length;
    float phase = std::fmod(t, cycle);
    // fmod keeps the sign of t: with length 1, t = -0.5 becomes 1.5 here and returns 0.5.
    if (phase < 0) phase += cycle;
    return phase <= length ? phase : cycle - phase;
}

void TavrinFlipComponent::FixedUpdate() {
    if (LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinFlipComponent::Advance(float step) {
    elpasedTime += step;
    // The offset is added after the speed factor, so at any speed an offset of 1 starts the swing
    // at maxAngle and 2 at minAngle again.
    const float p = PingPong(elpasedTime * speed + static_cast<float>(offsetAngle), 1.0f);
    eng::Transform& transform = GetTransform();
    glm::vec3 angles = transform.LocalEulerAngles();
    angles.z = static_cast<float>(minAngle) + p * static_cast<float>(maxAngle - minAngle);
    transform.SetLocalEulerAngles(angles);
}

}  // namespace game
