/*
 * Holds a reward row and turns it into an ItemConfig on demand; skinConfig has to be filled before
 * CreateItemCfg runs, or a skin reward gets no picture.
 */
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/constants/ItemType.h"
#include "game/data/config/ItemConfig.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// A weighted reward row.
struct RewardConfig {
    int32_t id = 0;
    ItemType type = ItemType::NONE;
    int32_t count = 0;
    std::string image;
    int32_t probability = 0;
    bool experienceSkin = false;
    std::map<std::string, int32_t> extra;
    std::optional<SkinConfig> skinConfig;

    ItemConfig CreateItemCfg() const;
};

}  // namespace game
