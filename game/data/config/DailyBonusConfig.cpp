/*
 * Turns a daily bonus row into a claimable item, picking the picture by kind; kinds without a case
 * keep an empty image.
 */
#include "game/data/config/DailyBonusConfig.h"

namespace game {

ItemConfig DailyBonusConfig::CreateItemCfg() const {
    ItemConfig item{type, count, "", skinConfig, experienceSkin};
    switch (type) {
        case ItemType::DIAMOND:
        case ItemType::COINS:
            item.image = image;
            break;
        case ItemType::SKIN:
            // With extra 3, SKIN gives "skin_1_3" while EGG_SKIN gives "skin_3".
            item.image = "skin_1_" + std::to_string(extra);
            break;
        case ItemType::EGG_SKIN:
            item.image = "skin_" + std::to_string(extra);
            break;
        default:
            break;
    }
    return item;
}

}  // namespace game
