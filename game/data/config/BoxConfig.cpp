#include "game/data/config/BoxConfig.h"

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

}  // namespace game
