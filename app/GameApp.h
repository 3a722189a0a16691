#pragma once
#include "app/CommandLine.h"
#include "app/InstanceLock.h"
#include "engine/app/Engine.h"

// The game started the way the player's copy runs: the engine, the desktop SDK, the game's
// component types, the first scene, the level asked for and the player bot. The app and the
// benchmarks start the game through it, so both measure and run the same start-up.
class GameApp {
  public:
    GameApp() = default;
    ~GameApp() { Shutdown(); }
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // False (with the reason logged) when another copy of the game holds the data folder, or the
    // engine or the first scene cannot start.
    bool Start(const CommandLine& cl);
    // The quit is told first, then the SDK goes (its ad screens live in the engine's scene), then
    // the engine.
    void Shutdown();

    eng::Engine& Engine() { return engine_; }

  private:
    InstanceLock instanceLock_;
    eng::Engine engine_;
    bool started_ = false;
};
