#include "game/dialog/luckyspin/Wheel.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace game {

void Wheel::InitWith(eng::SceneObject* t, float /*f*/) {
    target.Reset(t);
    bCurve = DefaultCurve;
}

void Wheel::Rotate(float rotationTime, float t, float w, Action rollEndCallback) {
    if (_startUpdate) return;
    const float a = std::fmod(t, 360.0f);
    const float k = std::floor(t / 360.0f);
    // Always clockwise and at least part of a lap: below 0 for any t from 0 up.
    targetRotation = -(k * 360.0f + 360.0f - a);
    totalRotationTime = rotationTime;
    const eng::SceneObject* wheel = target.Get();
    startRotation = wheel ? std::fmod(wheel->GetTransform().LocalEulerAngles().z, 360.0f) : 0.0f;
    movement = targetRotation - startRotation;
    wheelItemAngle = w;
    lastRotation = 0;
    elapsedTime = 0;
    speed = 0;
    _lotteryReseting = false;
    _isHighRotating = false;
    endCallback = std::move(rollEndCallback);
    _startUpdate = true;
    eng::Log::Info("Wheel: turns to " + std::to_string(targetRotation) + " in " +
                   std::to_string(rotationTime) + " s");
}

float Wheel::Eased(float u) const {
    const float v = 1.0f - u;
    // P0 = (0, 0) and P3 = (1, 1); only the y coordinates matter here.
    return 3 * v * v * u * bCurve[1] + 3 * v * u * u * bCurve[3] + u * u * u;
}

void Wheel::Update() {
    if (!_startUpdate) return;
    elapsedTime += eng::Time::DeltaTime();
    const float progress = totalRotationTime > 0 ? elapsedTime / totalRotationTime : 1.0f;
    float angle = Eased(progress) * movement + startRotation;
    // Past the target once the curve overshoots 1 (or at the end of a turn of no length).
    const bool done = angle < targetRotation || progress >= 1.0f;
    if (done) angle = targetRotation;
    if (eng::SceneObject* wheel = target.Get()) wheel->GetTransform().SetLocalEulerAngles({0, 0, angle});
    speed = elapsedTime > 0 ? (angle - lastRotation) / elapsedTime : 0;
    lastRotation = angle;
    if (done) {
        _startUpdate = false;
        if (Action end = std::exchange(endCallback, nullptr)) end();
    }
}

}  // namespace game
