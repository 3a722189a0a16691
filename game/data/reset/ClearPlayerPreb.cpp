#include "game/data/reset/ClearPlayerPreb.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void ClearPlayerPreb::Start() {
    ClearAll();
}

bool ClearPlayerPreb::ClearAll() {
    if (!eng::Prefs::DeleteAll()) {
        eng::Log::Error("ClearPlayerPreb: the saved data could not be deleted");
        return false;
    }
    // The managers keep their records for the whole run and save them whole: left alone, the
    // next win would write every old level and diamond straight back.
    PlayerMan* players = PlayerMan::Instance();
    players->inited = true;
    players->player = PlayerInfo::CreateDefault();
    AppPlayerMan::Instance()->StartOver();
    eng::Log::Info("ClearPlayerPreb: every saved value deleted; the player starts over");
    return true;
}

}  // namespace game
