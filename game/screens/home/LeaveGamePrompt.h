#pragma once
#include "engine/scene/Component.h"

namespace game {

// On the home screen: the system's back key (Escape on the desktop, the back key on Android) asks
// whether to leave the game, as a phone's home screen of an app does; yes quits, cancel stays.
// A press while a dialog is open is that dialog's (it closes it), not this prompt's.
class LeaveGamePrompt : public eng::Component {
    ENG_COMPONENT("LeaveGamePrompt")
  public:
    static void Reflect(auto& /*t*/) {}

    void Update() override;
    // Opens the question.
    void Ask();

  private:
    static void Leave();
};

}  // namespace game
