#pragma once

namespace game {

// Binds every hook of GameHooks to what answers it in this build (analytics and sound for the
// player record, the reward dialogs for the rules, the rules for the cross-app services, the
// skin store for the home screen, the level view for the debug panel) and has the engine run keep
// the table in its services. Once per run, from the run's set-up (GamePrepare); a wiring error
// without an engine run.
void InstallGameHooks();

}  // namespace game
