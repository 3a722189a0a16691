#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/constants/ItemType.h"
#include "game/data/config/ItemConfig.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// A reward of one day of the daily bonus; for the skin kinds extra is the skin id.
struct DailyBonusConfig {
    int32_t id = 0;
    ItemType type = ItemType::NONE;
    int32_t count = 0;
    int32_t extra = 0;
    std::string image;
    bool experienceSkin = false;
    std::optional<SkinConfig> skinConfig;

    ItemConfig CreateItemCfg() const;
};

}  // namespace game
