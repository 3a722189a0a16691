#include "game/services/ServiceComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/http/HttpManager.h"

namespace game {

void RegisterServiceComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<AppsMan>();
    registry.Register<HttpManager>();
}

}  // namespace game
