#pragma once
#include "engine/scene/Component.h"

namespace game {

// Tells the engine's start profile which frame first takes touches: the first in which a level
// is in play or the home screen is up. Lives on the run's persistent object and leaves the frame
// once it has told.
class FirstTouchWatch : public eng::Component {
    ENG_COMPONENT("FirstTouchWatch")
  public:
    static void Reflect(auto& /*t*/) {}

    void LateUpdate() override;
    // The screen on show now takes touches.
    static bool ScreenTakesTouches();
};

}  // namespace game
