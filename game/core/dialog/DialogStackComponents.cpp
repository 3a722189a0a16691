/*
 * Adds DialogManager to the engine's shared type registry; run it before the type is looked up
 * there.
 */
#include "game/core/dialog/DialogStackComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/core/dialog/DialogManager.h"

namespace game {

void RegisterDialogStackComponents() {
    eng::TypeRegistry::Instance().Register<DialogManager>();
}

}  // namespace game
