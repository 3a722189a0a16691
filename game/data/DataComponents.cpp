/*
 * Hands the player data's component types to the one shared type registry in a single call.
 */
#include "game/data/DataComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/logic/LogicMan.h"
#include "game/data/reset/ClearPlayerPreb.h"

namespace game {

void RegisterDataComponents() {
    eng::TypeRegistry::Instance().Register<LogicMan, AppPlayerMan, ClearPlayerPreb>();
}

}  // namespace game
