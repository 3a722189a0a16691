#include "game/core/utils/SceneCleanup.h"

#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace game {

void SceneCleanup::DoGC(bool clearTween) {
    if (clearTween) {
        if (eng::TweenManager* tweens = eng::Services::Get<eng::TweenManager>()) tweens->KillAll();
    }
    // Run from a scene's teardown, the scene drops them once the old objects are freed: the
    // pictures they hold go with them instead of staying until the next clean-up.
    if (eng::Scene* scene = eng::Services::Get<eng::Scene>()) {
        scene->UnloadUnusedAssets();
    } else {
        eng::Resources::UnloadUnused();
    }
}

}  // namespace game
