#pragma once
#include "engine/tween/Tween.h"

namespace game {

// Whether the level's moving parts may move this step: only while the game view runs a stage
// (not before the first tap, not paused, not after the end), so they freeze and later resume
// where they stopped.
bool LevelIsRunning();

// Holds a mover's own timed motion while the level does not run and plays it on when it does.
// Called from the mover's Update: tweens advance after every component's update, so the hold
// takes effect in the same frame.
inline void FollowLevel(eng::Tween* motion) {
    if (!motion || !motion->IsActive() || motion->IsComplete()) return;
    const bool running = LevelIsRunning();
    if (running && !motion->IsPlaying()) {
        motion->Play();
    } else if (!running && motion->IsPlaying()) {
        motion->Pause();
    }
}

}  // namespace game
