#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/events/TTListenerSelector.h"

namespace game {

// One registration on the event bus.
struct TTPairOfListenerAndSelector {
    // The selector's target; empty for an unbound selector (and once the target is gone).
    eng::Ref<eng::Object> listener;
    TTListenerSelector selector;
};

}  // namespace game
