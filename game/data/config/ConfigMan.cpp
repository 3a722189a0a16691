/*
 * Fills the tables from their assets and answers lookups in them. Until Reload has run the tables
 * are empty, and the lookups give their fallbacks.
 */
#include "game/data/config/ConfigMan.h"

#include "engine/core/Log.h"
#include "engine/scene/EnumNames.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/config/ConfigTable.h"

namespace game {

namespace {

// A missing or malformed asset gives an empty list, which then replaces the rows held before.
template <class Row>
std::vector<Row> LoadTable(const char* path) {
    return ConfigTable::Load<Row>(AppConstant::GamePrefix() + path);
}

}  // namespace

void ConfigMan::Reload() {
    // rows is a pointer to a member, so each catalogue record itself picks which list of this
    // object is filled.
    for (const SkinCatalog* catalog : SkinCatalog::All())
        this->*catalog->rows = LoadTable<SkinConfig>(catalog->tablePath);
    levelConfigs = LoadTable<LevelConfig>(LEVEL_CONFIGS);
    fragmentConfigs = LoadTable<FragmentConfig>(FRAGMENT_CONFIG);
    difficultConfigs = LoadTable<DifficultConfig>(DIFFICULT_CONFIGS);
    levelGroupConfigs = LoadTable<LevelGroupConfig>(LEVEL_GROUP_CONFIGS);
    enemyConfigs = LoadTable<EnemyConfig>(ENEMY_CONFIGS);
    ReloadABTest();
}

void ConfigMan::ReloadABTest() {
    levelConfigs = LoadTable<LevelConfig>(LEVEL_CONFIGS);
}

LevelConfig ConfigMan::GetLevelConfig(int32_t id) const {
    for (const LevelConfig& row : levelConfigs) {
        if (row.id == id) return row;
    }
    // The other fields keep their defaults, so a level without a row pays as an ordinary one:
    // reward 20, multi 1.5.
    return LevelConfig{id};
}

int32_t ConfigMan::GetMaxLevel() const {
    if (levelConfigs.empty()) {
        eng::Log::Error("ConfigMan: the level table has no rows");
        return 0;
    }
    // Relies on the rows ascending by id; nothing here sorts them.
    return levelConfigs.back().id;
}

std::optional<SkinConfig> ConfigMan::GetSkinConfig(int32_t id, ItemType itemType) const {
    // Of falls back to the tool skins for a kind without a catalogue, where GetSkinListByType
    // answers an empty list.
    const std::vector<SkinConfig>& table = Skins(SkinCatalog::Of(itemType));
    // Testing id < 1 first keeps a negative id from becoming a huge size_t. With 10 rows, ids 1 to
    // 10 read positions 0 to 9.
    if (id < 1 || static_cast<size_t>(id) > table.size()) {
        eng::Log::Error("ConfigMan: no skin " + std::to_string(id) + " of kind " + eng::EnumName(itemType));
        return std::nullopt;
    }
    return table[static_cast<size_t>(id - 1)];
}

std::vector<SkinConfig> ConfigMan::GetSkinListByType(ItemType itemType) const {
    const SkinCatalog* catalog = SkinCatalog::Find(itemType);
    return catalog ? Skins(*catalog) : std::vector<SkinConfig>();
}

std::optional<EnemyConfig> ConfigMan::GetEnemyConfig(int32_t id) const {
    for (const EnemyConfig& row : enemyConfigs) {
        if (row.id == id) return row;
    }
    // back() on an empty vector is undefined, hence this check.
    if (enemyConfigs.empty()) return std::nullopt;
    return enemyConfigs.back();
}

int32_t ConfigMan::GetLevelGroupCount(DifficultType type) const {
    for (const LevelGroupConfig& row : levelGroupConfigs) {
        if (row.type == type) return row.count;
    }
    return 0;
}

}  // namespace game
