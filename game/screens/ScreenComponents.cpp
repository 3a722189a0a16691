/*
 * Hands the screen component classes to the engine's shared type registry as template arguments,
 * in four groups that roughly follow the screens. No component is created here. A new screen
 * component needs its header included above and its class added to one of the lists.
 */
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
    registry.Register<WipeResultComponent, TavrinResultComponent, TavrinMultiAnim, BackComponent,
                      TavrinSafeArea>();
    // WornSkin is listed with the store page and its items, in line with the folder its header
    // comes from.
    registry.Register<TavrinStoreComponent, TavrinSkinPageComponent, TavrinSkinItemComponent, WornSkin>();
    registry.Register<TavrinGetSkinComponent, TavrinBoxComponent, TavrinBoxItemComponent>();
    // The home, app selection and loading screens have few components, so they share this last
    // group.
    registry.Register<TavrinMainHome, LeaveGamePrompt, SelectAppComponent, LoadingResourcesScene>();
}

}  // namespace game
