/*
 * Names the pictures to decode ahead of the first level screen. Paths is a fixed list, while
 * LevelPaths depends on the player record and the level tables, so it gives nothing until both are
 * there. DecodeLevelEarly turns those resource paths into files and hands them to the prefetcher.
 */
#include "game/boot/FirstScreenImages.h"

#include "engine/app/Engine.h"
#include "engine/core/Services.h"
#include "engine/gfx/ImagePrefetch.h"
#include "engine/resources/Resources.h"
#include "game/boot/GamePrepare.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"

namespace game {

std::vector<std::string> FirstScreenImages::Paths() {
    std::vector<std::string> paths;
    for (const char* image :
         {"Textures/grime_streaks", "Textures/foam_cells", "Textures/glass_shine", "Textures/grime_dust",
          "Textures/grime_smudges", "Atlases/Game", "Textures/stamp_soft", "Atlases/UI", "Atlases/SkinsUI"})
        paths.push_back(AppConstant::GamePrefix() + image);
    return paths;
}

std::vector<std::string> FirstScreenImages::LevelPaths() {
    const PlayerMan* player = PlayerMan::Instance();
    const ConfigMan* config = ConfigMan::Instance();
    // An empty list means there is nothing to decode early; callers need no separate check for a
    // record or tables that are not ready.
    if (!player || !config || config->levelConfigs.empty()) return {};
    const int32_t level = player->GetLevel();
    // Levels count from 1, and the last authored one is still included.
    if (level < 1 || level > config->GetMaxLevel()) return {};
    const std::string id = std::to_string(level);
    std::vector<std::string> paths;
    // For level 7 the first entry is the game prefix followed by "Textures/view_7".
    for (const char* image : {"Textures/view_", "Textures/frame_", TavrinGameView::MaskPathPrefix})
        paths.push_back(AppConstant::GamePrefix() + image + id);
    return paths;
}

void FirstScreenImages::DecodeLevelEarly() {
    // Only a run that opens on the level screen (and so decodes its pictures early) wants them.
    const eng::Engine* engine = eng::Services::Get<eng::Engine>();
    if (!eng::ImagePrefetch::Available() || !engine || engine->Config().earlyImages.empty()) return;
    std::vector<std::string> files;
    for (const std::string& path : LevelPaths()) {
        // A path that resolves to no PNG is left out, so the prefetcher gets only files that were
        // found.
        if (auto file = eng::Resources::Resolve(path, {".png"})) files.push_back(*file);
    }
    eng::ImagePrefetch::Start(files);
}

bool FirstScreenImages::ShownFirstIn(const std::string& firstScene) {
    // The boot scene counts too, since its loading screen goes on to open the game scene.
    return firstScene == GamePrepare::FirstSceneName ||
           firstScene == AppConstant::ScenePrefix() + "GameScene";
}

}  // namespace game
