/*
 * Polls once a frame, after the updates, until the screen can take touches, reports that to the
 * start profile and then switches itself off.
 */
#include "game/boot/FirstTouchWatch.h"

#include "engine/core/Services.h"
#include "engine/core/StartPhases.h"
#include "engine/scene/Scene.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/screens/home/TavrinMainHome.h"

namespace game {

bool FirstTouchWatch::ScreenTakesTouches() {
    // While a level view exists it alone decides: the home screen is not looked up, even if the
    // level has not started yet.
    if (const TavrinGameView* view = TavrinGameView::instance.Get())
        return view->HasStarted() && view->gameStep == GameStep::Start;
    const eng::Scene* scene = eng::Services::Get<eng::Scene>();
    const TavrinMainHome* home = scene ? scene->FindObjectOfType<TavrinMainHome>() : nullptr;
    return home && home->HasStarted();
}

void FirstTouchWatch::LateUpdate() {
    if (!eng::StartPhases::Measuring()) {
        SetEnabled(false);
        return;
    }
    if (eng::StartPhases::InteractivePending() || !ScreenTakesTouches()) return;
    eng::StartPhases::Interactive();
    SetEnabled(false);
}

}  // namespace game
