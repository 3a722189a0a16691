/*
 * Collects the component registrations of the whole game in one call. Each library keeps its own
 * list, and only the types of the boot folder are listed here.
 */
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
#include "game/core/CoreComponents.h"
#include "game/data/DataComponents.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/services/ServiceComponents.h"

namespace game {
namespace {

// A new boot component has to be added to this list before a scene or template can name it.
void RegisterBootComponents() {
    eng::TypeRegistry::Instance().Register<GamePrepare, LoadingScene, FPS, ResidentAssets, DialogAtStart>();
}

}  // namespace

void RegisterGameComponents() {
    // Each library registers its own types, from the lowest floor up.
    RegisterCoreComponents();
    RegisterDataComponents();
    RegisterAudioComponents();
    RegisterEffectComponents();
    RegisterServiceComponents();
    RegisterDialogStackComponents();
    RegisterScreenComponents();
    RegisterCleaningComponents();
    RegisterBootComponents();
    // Comes last, when the component types of all the libraries above are already registered.
    RegisterDialogCatalog();
}

}  // namespace game
