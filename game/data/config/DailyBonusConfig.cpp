/*
 * Builds the item to show for a daily reward, its picture named by the row or composed from the
 * skin catalogue.
 */
#include "game/data/config/DailyBonusConfig.h"

#include "game/data/config/SkinCatalog.h"

namespace game {

ItemConfig DailyBonusConfig::CreateItemCfg() const {
    ItemConfig item{type, count, "", skinConfig, experienceSkin};
    switch (type) {
        case ItemType::DIAMOND:
        case ItemType::COINS:
            item.image = image;
            break;
        default:
            // For SKIN, extra 7 gives "skin_1_7".
            if (const SkinCatalog* catalog = SkinCatalog::Find(type))
                item.image = catalog->pictureStem + std::to_string(extra);
            break;
    }
    return item;
}

}  // namespace game
