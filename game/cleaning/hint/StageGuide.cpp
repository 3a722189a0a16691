/*
 * Reads and records whether a kind of stage was already taught: a kind without a guideKey uses the
 * player record, another counts as guided only when its preference holds exactly 1.
 */
#include "game/cleaning/hint/StageGuide.h"

#include "engine/prefs/Prefs.h"
#include "game/cleaning/StageTraits.h"
#include "game/data/player/PlayerMan.h"

namespace game {

bool StageGuide::IsGuided(CleanStep kind) {
    const char* key = StageTraits::Of(kind).guideKey;
    if (!key) return PlayerMan::Instance()->player.guided;
    return eng::Prefs::GetInt(key, 0) == 1;
}

void StageGuide::MarkGuided(CleanStep kind) {
    const char* key = StageTraits::Of(kind).guideKey;
    if (!key) {
        PlayerMan::Instance()->SetGuided(true);
        return;
    }
    eng::Prefs::SetInt(key, 1);
}

}  // namespace game
