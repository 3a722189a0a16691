/*
 * Loads the player record and then the configuration tables, with a flag that lets only the first
 * StartGame call through.
 */
#include "game/data/logic/LogicMan.h"

#include "engine/core/Log.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void LogicMan::StartGame() {
    if (started) return;
    started = true;
    eng::Log::Info("LogicMan StartGame");
    OnGameEnter();
}

void LogicMan::OnGameEnter() {
    PlayerMan::Instance()->InitData();
    ConfigMan::Instance()->Reload();
}

}  // namespace game
