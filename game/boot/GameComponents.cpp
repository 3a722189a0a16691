#include "game/boot/GameComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/boot/GameBoot.h"
#include "game/boot/ResidentAtlases.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/dialog/bonus/TavrinBonusComponent.h"
#include "game/dialog/luckyspin/LuckySpinComponent.h"
#include "game/dialog/luckyspin/Wheel.h"
#include "game/effects/EffectComponents.h"
#include "game/screens/ScreenComponents.h"

namespace game {

void RegisterGameComponents() {
    eng::TypeRegistry::Instance().Register<GameBoot>();
    eng::TypeRegistry::Instance().Register<ResidentAtlases>();
    RegisterCleaningComponents();
    RegisterDialogStackComponents();
    eng::TypeRegistry::Instance().Register<LuckySpinComponent>();
    eng::TypeRegistry::Instance().Register<Wheel>();
    eng::TypeRegistry::Instance().Register<TavrinBonusComponent>();
    RegisterScreenComponents();
    RegisterEffectComponents();
}

}  // namespace game
