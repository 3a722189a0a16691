#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// A windscreen wiper: swings its z angle from minAngle to maxAngle in one time unit (at speed 1)
// and back in the next, keeping its x and y angles.
class TavrinFlipComponent : public eng::Component {
    ENG_COMPONENT("TavrinFlipComponent")
  public:
    float speed = 1.0f;
    int32_t minAngle = -90;
    int32_t maxAngle = 90;
    // Where in the swing it starts, in time units.
    int32_t offsetAngle = 0;
    float elpasedTime = 0;

    static void Reflect(auto& t) {
        t.Field("speed", &TavrinFlipComponent::speed);
        t.Field("minAngle", &TavrinFlipComponent::minAngle);
        t.Field("maxAngle", &TavrinFlipComponent::maxAngle);
        t.Field("offsetAngle", &TavrinFlipComponent::offsetAngle);
    }

    // 0 to 1 over one unit and back to 0 over the next.
    static float PingPong(float t, float length);

    void FixedUpdate() override;
    // One physics step of the given length.
    void Advance(float step);
};

}  // namespace game
