#pragma once
#include "engine/scene/Component.h"

namespace game {

// On the button the system's back key (Escape on the desktop) presses: a dialog's close button,
// or a screen's back button. It presses it while it shows and responds, and the press is for it
// (BackKey: the top dialog's, or the screen's while no dialog is open).
class BackKeyPress : public eng::Component {
    ENG_COMPONENT("BackKeyPress")
  public:
    static void Reflect(auto& /*t*/) {}

    void Update() override;
};

}  // namespace game
