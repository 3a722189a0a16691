#pragma once
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

// Whether the level's moving parts may move this step: only while the game view runs a stage
// (not before the first tap, not paused, not after the end), so they freeze and later resume
// where they stopped.
inline bool LevelIsRunning() {
    const TavrinGameView* view = TavrinGameView::instance.Get();
    return view && view->IsRunning();
}

}  // namespace game
