#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/constants/ItemType.h"
#include "game/data/config/ItemConfig.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// One reward of the chest room, rolled in code.
struct BoxConfig {
    // Diamonds, or 1 for a skin.
    int32_t count = 0;
    ItemType type = ItemType::NONE;
    std::optional<SkinConfig> skinConfig;
    bool experienceSkin = false;

    ItemConfig CreateItemCfg() const;
    // The picture's resource path: the coin icon of the game's "UI" atlas for diamonds, the
    // skin's picture in its "SkinsUI" atlas for either skin kind; empty for every other kind.
    std::string GetSprite() const;
    // For log lines: "12 diamonds", "SKIN 7".
    std::string Describe() const;
};

}  // namespace game
