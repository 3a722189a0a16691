#include "game/cleaning/obstacles/LevelRunning.h"

#include "game/cleaning/view/TavrinGameView.h"

namespace game {

bool LevelIsRunning() {
    // Outside a level (a scene without its view) nothing runs.
    const TavrinGameView* view = TavrinGameView::instance.Get();
    return view && view->IsRunning();
}

}  // namespace game
