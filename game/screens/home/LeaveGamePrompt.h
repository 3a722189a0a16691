#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace game {

// On the home screen: the system's back key (Escape on the desktop, the back key on Android) asks
// whether to leave the game, as a phone's home screen of an app does; yes quits, cancel stays.
// A press while a dialog is open is that dialog's (it closes it), not this prompt's.
class LeaveGamePrompt : public eng::Component {
    ENG_COMPONENT("LeaveGamePrompt")
  public:
    static void Reflect(auto& /*t*/) {}

    // The question's glyph (under the game prefix) on a friendly blue, not the clear's red.
    static constexpr const char* GlyphSprite = "UI/icon_leave";
    static constexpr eng::Color BadgeColor{0.49f, 0.72f, 1.0f, 1.0f};

    void Update() override;
    // Opens the question.
    void Ask();

  private:
    // Quits, unless the run's hooks say otherwise (GameHooks::leaveGame): a long unattended run
    // (the monkey) starts the game again as a player would, rather than end early.
    static void Leave();
};

}  // namespace game
