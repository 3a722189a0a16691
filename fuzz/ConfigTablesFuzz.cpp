// Every configuration table's reader on any text: rows it cannot read are skipped, never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/data/config/ConfigTable.h"
#include "game/data/config/DifficultConfig.h"
#include "game/data/config/EnemyConfig.h"
#include "game/data/config/FragmentConfig.h"
#include "game/data/config/LevelConfig.h"
#include "game/data/config/LevelGroupConfig.h"
#include "game/data/config/SkinConfig.h"

// Hands one input, as the same text, to six table readers in turn, so a single corpus entry
// exercises each of these row types. Nothing is asserted about the outcome: the run passes when
// the calls return, and a new table is covered only once it gets its own line here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    game::ConfigTable::FromText<game::SkinConfig>(text, "SkinConfigs");
    game::ConfigTable::FromText<game::LevelConfig>(text, "LevelConfigs");
    game::ConfigTable::FromText<game::FragmentConfig>(text, "FragmentConfigs");
    game::ConfigTable::FromText<game::DifficultConfig>(text, "DifficultConfigs");
    game::ConfigTable::FromText<game::LevelGroupConfig>(text, "LevelGroupConfigs");
    game::ConfigTable::FromText<game::EnemyConfig>(text, "EnemyConfigs");
    return 0;
}
