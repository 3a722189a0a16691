#include "game/core/utils/SceneCleanup.h"

#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"

namespace game {

void SceneCleanup::DoGC(bool clearTween) {
    if (clearTween) {
        if (eng::TweenManager* tweens = eng::Services::Get<eng::TweenManager>()) tweens->KillAll();
    }
    eng::Resources::UnloadUnused();
}

}  // namespace game
