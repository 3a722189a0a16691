#include "game/boot/GameComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/audio/AudioComponents.h"
#include "game/boot/DialogAtStart.h"
#include "game/boot/DialogCatalogEntries.h"
#include "game/boot/FPS.h"
#include "game/boot/GamePrepare.h"
#include "game/boot/LoadingScene.h"
#include "game/boot/ResidentAssets.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/core/unused/GCManager.h"
#include "game/core/unused/StorageManager.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/logic/LogicMan.h"
#include "game/data/reset/ClearPlayerPreb.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/dialog/bonus/TavrinBonusComponent.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"
#include "game/dialog/luckyspin/LuckySpinComponent.h"
#include "game/dialog/luckyspin/Wheel.h"
#include "game/dialog/rate/TavrinRateComponent.h"
#include "game/effects/EffectComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/home/TavrinMainHome.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/http/HttpManager.h"

namespace game {

void RegisterGameComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<GamePrepare>();
    registry.Register<LoadingScene>();
    registry.Register<FPS>();
    registry.Register<ResidentAssets>();
    registry.Register<ClearPlayerPreb>();
    registry.Register<GCManager>();
    registry.Register<StorageManager>();
    registry.Register<LogicMan>();
    registry.Register<AppPlayerMan>();
    registry.Register<AppsMan>();
    registry.Register<HttpManager>();
    registry.Register<TavrinConfirmComponent>();
    registry.Register<TavrinRateComponent>();
    RegisterAudioComponents();
    registry.Register<DialogAtStart>();
    RegisterCleaningComponents();
    RegisterDialogStackComponents();
    eng::TypeRegistry::Instance().Register<LuckySpinComponent>();
    eng::TypeRegistry::Instance().Register<Wheel>();
    eng::TypeRegistry::Instance().Register<TavrinBonusComponent>();
    RegisterScreenComponents();
    RegisterEffectComponents();
    // The home screen's store button opens the skin store; the screens do not see each other.
    TavrinMainHome::SetStoreOpener([] { TavrinStoreComponent::CreateAndPop(ItemType::SKIN); });
    RegisterDialogCatalog();
}

}  // namespace game
