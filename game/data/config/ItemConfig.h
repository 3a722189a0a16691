#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/constants/ItemType.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// A reward ready to be shown and claimed.
struct ItemConfig {
    ItemType type = ItemType::NONE;
    int32_t count = 0;
    // Picture name; empty when the kind has no picture.
    std::string image;
    // The skin, for the skin kinds.
    std::optional<SkinConfig> skinConfig;
    bool experienceSkin = false;

    // The picture's resource path: the image in the game's "UI" atlas for diamonds, in its
    // "SkinsUI" atlas for a skin; empty for every other kind.
    std::string GetSprite() const;
};

}  // namespace game
