/*
 * Turns a rolled reward into an item to show, a picture path or a log text, each choosing by the
 * reward's kind.
 */
#include "game/data/config/BoxConfig.h"

#include "engine/scene/EnumNames.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/config/SkinCatalog.h"

namespace game {

ItemConfig BoxConfig::CreateItemCfg() const {
    ItemConfig item{type, count, "", skinConfig, experienceSkin};
    switch (type) {
        case ItemType::DIAMOND:
            item.image = "diamond_2";
            break;
        case ItemType::SKIN:
        case ItemType::EGG_SKIN:
        case ItemType::WALL_SKIN:
            // Without a skinConfig the image stays empty.
            if (skinConfig) item.image = skinConfig->image;
            break;
        case ItemType::COINS:
            item.image = "icon_coin_2";
            break;
        default:
            break;
    }
    return item;
}

std::string BoxConfig::GetSprite() const {
    if (type == ItemType::DIAMOND) return AppConstant::GamePrefix() + "UI/icon_coin";
    // WALL_SKIN has no catalogue, so it ends in the empty path. For SKIN with id 7 the path is the
    // prefix plus "SkinsUI/skin_1_7".
    const SkinCatalog* catalog = SkinCatalog::Find(type);
    if (!catalog || !skinConfig) return "";
    return AppConstant::GamePrefix() + "SkinsUI/" + catalog->pictureStem + std::to_string(skinConfig->id);
}

std::string BoxConfig::Describe() const {
    if (type == ItemType::DIAMOND) return std::to_string(count) + " diamonds";
    // A reward without a skinConfig is written with id 0.
    return std::string(eng::EnumName(type)) + " " + std::to_string(skinConfig ? skinConfig->id : 0);
}

}  // namespace game
