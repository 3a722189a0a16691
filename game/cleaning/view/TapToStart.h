#pragma once
#include "engine/scene/Component.h"

namespace game {

// On the level screen's tap-to-start prompt: the player's first touch of the level itself (not
// of a button) presses the prompt's button, and the prompt goes. The prompt takes no touches of
// its own, so that first touch is also the first stroke of the stage; while it shows it pulses.
class TapToStart : public eng::Component {
    ENG_COMPONENT("TapToStart")
  public:
    static constexpr float PulseScale = 1.08f;
    static constexpr float PulseSeconds = 0.6f;

    static void Reflect(auto& /*t*/) {}

    void Start() override;
    void Update() override;
};

}  // namespace game
