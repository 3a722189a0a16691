#include "game/rules/levels/LevelPayout.h"

#include "game/data/config/ConfigMan.h"

namespace game {

int32_t LevelPayout::RowFor(int32_t level, int32_t maxLevel) {
    // A table of fewer than five rows has no round to repeat: such a level pays as an ordinary one.
    if (level <= maxLevel || maxLevel < Round) return level;
    // Of the last five rows, the one five, ten, ... levels before it.
    return maxLevel - (Round - (level - maxLevel) % Round) % Round;
}

LevelPayout LevelPayout::For(int32_t level) {
    ConfigMan* config = ConfigMan::Instance();
    const int32_t maxLevel = config->levelConfigs.empty() ? 0 : config->levelConfigs.back().id;
    // A row the table lacks answers with the ordinary level's payout.
    const LevelConfig row = config->GetLevelConfig(RowFor(level, maxLevel));
    return {row.reward, row.multi, row.skinPercent};
}

}  // namespace game
