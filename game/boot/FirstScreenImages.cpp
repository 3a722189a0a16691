#include "game/boot/FirstScreenImages.h"

#include "game/boot/GamePrepare.h"
#include "game/core/constants/AppConstant.h"

namespace game {

std::vector<std::string> FirstScreenImages::Paths() {
    std::vector<std::string> paths;
    for (const char* image :
         {"Textures/grime_streaks", "Textures/foam_cells", "Textures/glass_shine", "Textures/grime_dust",
          "Textures/grime_smudges", "Atlases/Game", "Textures/stamp_soft", "Atlases/UI", "Atlases/SkinsUI"})
        paths.push_back(AppConstant::GamePrefix() + image);
    return paths;
}

bool FirstScreenImages::ShownFirstIn(const std::string& firstScene) {
    return firstScene == GamePrepare::FirstSceneName || firstScene == AppConstant::ScenePrefix() + "GameScene";
}

}  // namespace game
