#include "game/screens/ScreenComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/screens/home/TavrinMainHome.h"
#include "game/screens/loading/LoadingResourcesScene.h"
#include "game/screens/select/SelectAppComponent.h"
#include "game/screens/back/BackComponent.h"
#include "game/screens/result/WipeResultComponent.h"

namespace game {

void RegisterScreenComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<WipeResultComponent>();
    registry.Register<BackComponent>();
    registry.Register<TavrinMainHome>();
    registry.Register<SelectAppComponent>();
    registry.Register<LoadingResourcesScene>();

}

}  // namespace game
