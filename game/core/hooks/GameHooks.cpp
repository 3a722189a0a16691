#include "game/core/hooks/GameHooks.h"

namespace game {

const GameHooks& GameHooks::Current() {
    if (const GameHooks* installed = eng::Services::Get<GameHooks>()) return *installed;
    // Nothing bound and never written: what a run without hooks reads.
    static const GameHooks none;
    return none;
}

}  // namespace game
