/*
 * Turns a reward row into an item: diamonds get a fixed picture, skins the one of their attached
 * SkinConfig.
 */
#include "game/data/config/RewardConfig.h"

namespace game {

ItemConfig RewardConfig::CreateItemCfg() const {
    ItemConfig item{type, count, "", skinConfig, experienceSkin};
    if (type == ItemType::DIAMOND) {
        item.image = "icon_coin";
    } else if ((type == ItemType::SKIN || type == ItemType::EGG_SKIN) && skinConfig) {
        item.image = skinConfig->image;
    }
    return item;
}

}  // namespace game
