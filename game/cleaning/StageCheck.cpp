/*
 * Latches a stage's two results in the caller's flags: stopCheck silences later calls, while ended
 * blocks only the threshold report, so the perfect result can still follow it.
 */
#include "game/cleaning/StageCheck.h"

#include "game/cleaning/view/TavrinGameView.h"

namespace game {

void StageCheck::Run(float progress, bool passed, bool& ended, bool& stopCheck, Report onThreshold) {
    if (stopCheck) return;
    TavrinGameView* view = TavrinGameView::instance.Get();
    if (progress >= 1) {
        if (view) view->OnPerfect();
        stopCheck = true;
    } else if (!ended && passed) {
        ended = true;
        if (view) (view->*onThreshold)();
    }
}

}  // namespace game
