#pragma once

namespace game {

// Registers every component type of the game with eng::TypeRegistry (the boot, the cleaning
// gameplay, the dialog stack and the screens), so scenes and templates can name them, and fills
// the dialog catalogue. Safe to call more than once.
void RegisterGameComponents();

}  // namespace game
