#include "game/boot/GameComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/boot/DialogAtStart.h"
#include "game/boot/DialogCatalogEntries.h"
#include "game/boot/GameBoot.h"
#include "game/boot/ResidentAtlases.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/screens/ScreenComponents.h"

namespace game {

void RegisterGameComponents() {
    eng::TypeRegistry::Instance().Register<GameBoot>();
    eng::TypeRegistry::Instance().Register<ResidentAtlases>();
    eng::TypeRegistry::Instance().Register<DialogAtStart>();
    RegisterCleaningComponents();
    RegisterDialogStackComponents();
    RegisterScreenComponents();
    RegisterEffectComponents();
    RegisterDialogCatalog();
}

}  // namespace game
