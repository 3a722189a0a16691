/*
 * Turns a reward into an item to show; a skin kind without a skinConfig keeps an empty image.
 */
#include "game/data/config/RewardConfig.h"

#include "game/data/config/SkinCatalog.h"

namespace game {

ItemConfig RewardConfig::CreateItemCfg() const {
    ItemConfig item{type, count, "", skinConfig, experienceSkin};
    if (type == ItemType::DIAMOND) {
        item.image = "icon_coin";
    } else if (SkinCatalog::Find(type) && skinConfig) {
        item.image = skinConfig->image;
    }
    return item;
}

}  // namespace game
