#pragma once

namespace game {

// Registers the component types of the game's core that templates may carry (the level items'
// wait marker, the managers kept for scenes that name them) with eng::TypeRegistry. Safe to call
// more than once.
void RegisterCoreComponents();

}  // namespace game
