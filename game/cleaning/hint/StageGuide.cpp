/*
 * Answers and records, for each cleaning step, whether its guide has been seen. Step1 goes through
 * the player manager, the other two through integer preferences where exactly 1 means seen, so an
 * unset key reads as not seen.
 */
#include "game/cleaning/hint/StageGuide.h"

#include "engine/prefs/Prefs.h"
#include "game/data/player/PlayerMan.h"

namespace game {

bool StageGuide::IsGuided(CleanStep kind) {
    switch (kind) {
        case CleanStep::Step1: {
            const PlayerMan* player = PlayerMan::Instance();
            // Without a player manager the step reads as not guided, and MarkGuided stores nothing
            // for it.
            return player && player->player.guided;
        }
        case CleanStep::Step2:
            return eng::Prefs::GetInt(SprayGuidedKey, 0) == 1;
        case CleanStep::Step3:
            return eng::Prefs::GetInt(WipeGuidedKey, 0) == 1;
    }
    // A kind outside the three cases counts as guided.
    return true;
}

void StageGuide::MarkGuided(CleanStep kind) {
    switch (kind) {
        case CleanStep::Step1:
            if (PlayerMan* player = PlayerMan::Instance()) player->SetGuided(true);
            break;
        case CleanStep::Step2:
            eng::Prefs::SetInt(SprayGuidedKey, 1);
            break;
        case CleanStep::Step3:
            eng::Prefs::SetInt(WipeGuidedKey, 1);
            break;
    }
}

}  // namespace game
