#include "game/screens/ScreenComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/dialog/LocalizedText.h"
#include "game/dialog/RewardDialogs.h"
#include "game/effects/EffectComponents.h"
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
    // The result view's fixed captions.
    registry.Register<LocalizedText>();
    registry.Register<BackComponent>();
    registry.Register<TavrinSafeArea>();
    registry.Register<TavrinStoreComponent>();
    registry.Register<TavrinSkinPageComponent>();
    registry.Register<TavrinSkinItemComponent>();
    registry.Register<WornSkin>();
    // The chest room's and the skin reward's captions are localization terms.
    registry.Register<LocalizedText>();
    registry.Register<TavrinGetSkinComponent>();
    registry.Register<TavrinBoxComponent>();
    registry.Register<TavrinBoxItemComponent>();
    InstallRewardDialogs();
    // The store counts diamonds and pages with the shared effects.
    RegisterEffectComponents();
    registry.Register<TavrinMainHome>();
    registry.Register<LeaveGamePrompt>();
    registry.Register<SelectAppComponent>();
    registry.Register<LoadingResourcesScene>();
}

}  // namespace game
