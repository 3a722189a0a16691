#include "game/screens/ScreenComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/screens/back/BackComponent.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/safearea/TavrinSafeArea.h"

namespace game {

void RegisterScreenComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<WipeResultComponent>();
    registry.Register<BackComponent>();
    registry.Register<TavrinSafeArea>();
}

}  // namespace game
