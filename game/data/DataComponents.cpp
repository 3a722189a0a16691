#include "game/data/DataComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/logic/LogicMan.h"
#include "game/data/reset/ClearPlayerPreb.h"

namespace game {

void RegisterDataComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<LogicMan>();
    registry.Register<AppPlayerMan>();
    registry.Register<ClearPlayerPreb>();
}

}  // namespace game
