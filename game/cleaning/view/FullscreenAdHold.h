#pragma once
#include "engine/scene/Component.h"

namespace game {

// While an interstitial or a rewarded video covers the level, the level stands still, as a
// phone's game does under a full-screen ad: the game clock stops (the moving parts, the falling
// pieces, the stages' and the view's timers, every tween), and the stages take no new strokes.
// When the ad closes everything goes on from where it stood. The ad's own countdown runs on the
// unscaled clock. It sits on the game view's object and lives with the level.
class FullscreenAdHold : public eng::Component {
    ENG_COMPONENT("FullscreenAdHold")
  public:
    static void Reflect(auto& /*t*/) {}

    void Update() override;
    void OnDestroy() override;

    bool IsHolding() const { return holding_; }
    // Lets the level go on under the ad now on screen, for one whose end report never comes;
    // the next ad holds it again.
    void LetGo();

  private:
    void Hold();
    void Release();

    bool holding_ = false;
    bool letGo_ = false;
    // The clock's rate before the hold, given back after it.
    float heldScale_ = 1.0f;
};

}  // namespace game
