#include "game/screens/ScreenComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/screens/back/BackComponent.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/chest/TavrinBoxItemComponent.h"
#include "game/screens/home/LeaveGamePrompt.h"
#include "game/screens/home/TavrinMainHome.h"
#include "game/screens/loading/LoadingResourcesScene.h"
#include "game/screens/result/TavrinMultiAnim.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/safearea/TavrinSafeArea.h"
#include "game/screens/select/SelectAppComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "game/screens/store/TavrinSkinItemComponent.h"
#include "game/screens/store/TavrinSkinPageComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/screens/store/WornSkin.h"

namespace game {

void RegisterScreenComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<WipeResultComponent>();
    registry.Register<TavrinResultComponent>();
    registry.Register<TavrinMultiAnim>();
    registry.Register<BackComponent>();
    registry.Register<TavrinSafeArea>();
    registry.Register<TavrinStoreComponent>();
    registry.Register<TavrinSkinPageComponent>();
    registry.Register<TavrinSkinItemComponent>();
    registry.Register<WornSkin>();
    registry.Register<TavrinGetSkinComponent>();
    registry.Register<TavrinBoxComponent>();
    registry.Register<TavrinBoxItemComponent>();
    registry.Register<TavrinMainHome>();
    registry.Register<LeaveGamePrompt>();
    registry.Register<SelectAppComponent>();
    registry.Register<LoadingResourcesScene>();
}

}  // namespace game
