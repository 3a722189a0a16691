#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a screen's back button: the system's back key (Escape on the desktop) presses it while it
// shows and no dialog is open over the screen.
class BackKeyPress : public eng::Component {
    ENG_COMPONENT("BackKeyPress")
  public:
    static void Reflect(auto& /*t*/) {}

    void Update() override;
};

}  // namespace game
