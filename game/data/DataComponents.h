#pragma once

namespace game {

// Registers the component types of the player data that scenes may carry (the game logic's start,
// the cross-app record, the testers' preferences wipe) with eng::TypeRegistry. Safe to call more
// than once.
void RegisterDataComponents();

}  // namespace game
