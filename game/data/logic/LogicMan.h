#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Starts the game's logic once per run: the player record, then the configuration tables, so
// both are ready before the game scene opens. The app-switch loader asks again; that changes
// nothing.
class LogicMan : public SceneSingleton<LogicMan> {
    ENG_COMPONENT("LogicMan")
  public:
    static void Reflect(auto& /*t*/) {}

    void StartGame();
    void OnGameEnter();

    bool started = false;
};

}  // namespace game
