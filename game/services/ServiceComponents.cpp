/*
 * Adds AppsMan and HttpManager to the shared type registry in one call.
 */
#include "game/services/ServiceComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/http/HttpManager.h"

namespace game {

void RegisterServiceComponents() {
    eng::TypeRegistry::Instance().Register<AppsMan, HttpManager>();
}

}  // namespace game
