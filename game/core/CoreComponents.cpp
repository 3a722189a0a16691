/*
 * Puts three component types into the engine's shared type registry with one call; no component is
 * created here.
 */
#include "game/core/CoreComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/core/unused/GCManager.h"
#include "game/core/unused/StorageManager.h"
#include "game/core/utils/WaitTime.h"

namespace game {

void RegisterCoreComponents() {
    eng::TypeRegistry::Instance().Register<GCManager, StorageManager, WaitTime>();
}

}  // namespace game
