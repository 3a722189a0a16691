/*
 * Plays a hammer's fall, bounce, rest and rise as one endlessly looping tween sequence. Update
 * waits for the first running frame, has StartCycle build the sequence once, and from then on
 * passes it to FollowLevel. CycleTime adds up the same steps with the same clamps, so a change to
 * one must be made in the other.
 */
#include "game/cleaning/obstacles/TavrinHammerComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {
namespace {

// A speed of 0 or less would make a step last forever; such a hammer plays at the slowest
// speed a template could sensibly mean.
constexpr float MinSpeed = 0.01f;

}  // namespace

// With the default speeds and wait this is 0.6 + (0.3 + 2 x 0.15) + 0.2 + 0.3 = 1.7 seconds.
float TavrinHammerComponent::CycleTime() const {
    const float fall = std::max(fallSpeed, MinSpeed);
    const float up = std::max(upSpeed, MinSpeed);
    return std::max(waitTime, 0.0f) + (FallTime + 2 * BounceTime) / fall + RestTime + RiseTime / up;
}

void TavrinHammerComponent::Update() {
    if (!started) {
        if (LevelIsRunning()) StartCycle();
        return;
    }
    FollowLevel(seq.Get());
}

// Speeds, wait and side are read once here; changing the fields later does not alter a cycle
// already built.
void TavrinHammerComponent::StartCycle() {
    started = true;
    const float fall = std::max(fallSpeed, MinSpeed);
    const float up = std::max(upSpeed, MinSpeed);
    const float s = Side();
    eng::Transform& t = GetTransform();
    eng::Sequence& cycle = eng::Tweens::Sequence(GetSceneObject());
    cycle.AppendInterval(std::max(waitTime, 0.0f));
    cycle.Append(
        eng::Tweens::LocalRotate(t, {0, 0, DownAngle * s}, FallTime / fall).SetEase(eng::Ease::InQuad));
    // The bounce goes from 90 degrees to 80 and back, which is why CycleTime counts BounceTime
    // twice.
    cycle.Append(eng::Tweens::LocalRotate(t, {0, 0, BounceAngle * s}, BounceTime / fall));
    cycle.Append(eng::Tweens::LocalRotate(t, {0, 0, DownAngle * s}, BounceTime / fall));
    cycle.AppendInterval(RestTime);
    cycle.Append(eng::Tweens::LocalRotate(t, {0, 0, 0}, RiseTime / up).SetEase(eng::Ease::OutQuad));
    cycle.SetLoops(eng::Tween::InfiniteLoops);
    seq = eng::Ref<eng::Tween>(&cycle);
    eng::Log::Info("TavrinHammerComponent on " + GetSceneObject().Name() + " starts swinging " +
                   (isLeft ? "right" : "left"));
}

void TavrinHammerComponent::OnDestroy() {
    // The sequence loops without end, so it would not finish by itself.
    if (eng::Tween* cycle = seq.Get()) cycle->Kill();
    seq.Reset();
}

}  // namespace game
