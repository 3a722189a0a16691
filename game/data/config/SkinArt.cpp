/*
 * Composes resource paths for tool skins, with the classic skin's pictures in the shared atlases.
 */
#include "game/data/config/SkinArt.h"

#include "game/core/constants/AppConstant.h"

namespace game {

std::string SkinArt::ToolSprite(const std::string& tool, int32_t skinId) {
    // Ids below 1 also take the classic art, so no path such as "SkinTools0" arises.
    if (skinId <= ClassicSkin) return AppConstant::GamePrefix() + "Game/" + tool;
    const std::string id = std::to_string(skinId);
    return AppConstant::GamePrefix() + "SkinTools" + id + "/" + tool + "_" + id;
}

std::string SkinArt::Card(int32_t skinId) {
    if (skinId <= ClassicSkin) return AppConstant::GamePrefix() + "UI/icon_skins";
    return AppConstant::GamePrefix() + "SkinIcons/skin_1_" + std::to_string(skinId);
}

}  // namespace game
