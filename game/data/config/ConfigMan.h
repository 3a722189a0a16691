#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/constants/DifficultType.h"
#include "game/core/constants/ItemType.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/data/config/DifficultConfig.h"
#include "game/data/config/EnemyConfig.h"
#include "game/data/config/FragmentConfig.h"
#include "game/data/config/LevelConfig.h"
#include "game/data/config/LevelGroupConfig.h"
#include "game/data/config/SkinCatalog.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// The static tables shipped with the game, loaded once at start and read-only afterwards.
// Paths are under AppConstant::GamePrefix().
class ConfigMan : public SceneSingleton<ConfigMan> {
    ENG_COMPONENT("ConfigMan")
  public:
    static void Reflect(auto& /*t*/) {}

    static constexpr const char* FRAGMENT_CONFIG = "Config/FragmentConfigs";
    static constexpr const char* SKIN_CONFIGS = "Config/SkinConfigs";
    static constexpr const char* DECORATE_SKIN_CONFIGS = "Config/DecorateSkinConfigs";
    static constexpr const char* LEVEL_CONFIGS = "Config/LevelConfigs";
    static constexpr const char* DIFFICULT_CONFIGS = "Config/DifficultConfigs";
    static constexpr const char* LEVEL_GROUP_CONFIGS = "Config/LevelGroupConfigs";
    static constexpr const char* ENEMY_CONFIGS = "Config/EnemyConfigs";

    void Reload();
    void ReloadABTest();

    // The row with the id, or a new record carrying the id when the table has none.
    LevelConfig GetLevelConfig(int32_t id) const;
    // The id of the last row: the highest authored level. 0 (logged) for an empty table.
    int32_t GetMaxLevel() const;
    // The row at position id - 1 of the kind's catalogue; none (logged) beyond it.
    std::optional<SkinConfig> GetSkinConfig(int32_t id, ItemType itemType) const;
    // A copy of the kind's catalogue; empty for kinds without one.
    std::vector<SkinConfig> GetSkinListByType(ItemType itemType) const;
    // The rows of a catalogue's table.
    const std::vector<SkinConfig>& Skins(const SkinCatalog& catalog) const { return this->*catalog.rows; }
    // The row with the id, else the last row; none only for an empty table.
    std::optional<EnemyConfig> GetEnemyConfig(int32_t id) const;
    int32_t GetFragmentCount() const { return static_cast<int32_t>(fragmentConfigs.size()); }
    // The count of the first group of the class, 0 when there is none.
    int32_t GetLevelGroupCount(DifficultType type) const;

    std::vector<FragmentConfig> fragmentConfigs;
    std::vector<SkinConfig> skinConfigs;
    std::vector<SkinConfig> decorateSkinConfigs;
    std::vector<LevelConfig> levelConfigs;
    std::vector<DifficultConfig> difficultConfigs;
    std::vector<LevelGroupConfig> levelGroupConfigs;
    std::vector<EnemyConfig> enemyConfigs;
};

}  // namespace game
