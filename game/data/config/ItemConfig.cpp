/*
 * Chooses the atlas by kind and joins the picture name to it; EGG_SKIN gets an empty path even
 * when image is set.
 */
#include "game/data/config/ItemConfig.h"

#include "game/core/constants/AppConstant.h"

namespace game {

std::string ItemConfig::GetSprite() const {
    switch (type) {
        case ItemType::DIAMOND:
            return AppConstant::GamePrefix() + "UI/" + image;
        case ItemType::SKIN:
            return AppConstant::GamePrefix() + "SkinsUI/" + image;
        default:
            return "";
    }
}

}  // namespace game
