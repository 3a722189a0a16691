#pragma once

namespace eng {
class SceneObject;
}

namespace game {

// The system's back key (Escape on the desktop, the back key on Android) belongs to what the
// player is looking at: the top dialog while one is open, else the screen. A press goes to one
// taker, and to none while something is under way that it must not cut short: a rewarded video,
// or a dialog busy with a payout.
class BackKey {
  public:
    // Takes this frame's press for `object` (a dialog's close button, a screen's back button):
    // true once per press, and only when the press is for the object's owner.
    static bool Take(const eng::SceneObject& object);
    // Whether a press now would be for the owner of `object`: the top dialog when the object lies
    // in one, the screen when it lies in none and no dialog is open; and nothing holds presses.
    static bool IsFor(const eng::SceneObject& object);
};

}  // namespace game
