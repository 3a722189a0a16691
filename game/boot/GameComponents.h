#pragma once

namespace game {

// Registers every component type of the game with eng::TypeRegistry, each library's own in floor
// order, so scenes and templates can name them, and fills the dialog catalogue. Both are tables
// of the program, not of a run: this needs no engine (the --help list reads the catalogue). Safe
// to call more than once.
void RegisterGameComponents();

}  // namespace game
