#include "game/dialog/DialogStackComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/dialog/DialogManager.h"

namespace game {

void RegisterDialogStackComponents() {
    eng::TypeRegistry::Instance().Register<DialogManager>();
}

}  // namespace game
