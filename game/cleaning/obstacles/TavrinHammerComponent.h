#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// A hammer standing on its pivot that falls flat to one side, bounces once, rests and rises
// again, for as long as the level runs. The cycle is one looping sequence owned by the hammer:
// it starts on the first running frame, holds while the level does not run and ends with the
// hammer. Standing upright is the angle 0; a hammer on the left (isLeft) falls to the right.
class TavrinHammerComponent : public eng::Component {
    ENG_COMPONENT("TavrinHammerComponent")
  public:
    // Seconds of one cycle's steps before the speeds divide them.
    static constexpr float FallTime = 0.3f;
    static constexpr float BounceTime = 0.15f;
    static constexpr float RestTime = 0.2f;
    static constexpr float RiseTime = 0.3f;
    // Degrees: lying flat, and how far the bounce lifts it.
    static constexpr float DownAngle = 90.0f;
    static constexpr float BounceAngle = 80.0f;

    bool isLeft = false;
    float fallSpeed = 1.0f;
    float upSpeed = 1.0f;
    // Seconds it stands before each fall.
    float waitTime = 0.6f;
    bool started = false;
    eng::Ref<eng::Tween> seq;

    static void Reflect(auto& t) {
        t.Field("isLeft", &TavrinHammerComponent::isLeft);
        t.Field("fallSpeed", &TavrinHammerComponent::fallSpeed);
        t.Field("upSpeed", &TavrinHammerComponent::upSpeed);
        t.Field("waitTime", &TavrinHammerComponent::waitTime);
    }

    // +1 falls to the left (counter-clockwise), -1 to the right.
    float Side() const { return isLeft ? -1.0f : 1.0f; }
    // Seconds of one whole cycle.
    float CycleTime() const;

    void Update() override;
    void OnDestroy() override;

  private:
    void StartCycle();
};

}  // namespace game
