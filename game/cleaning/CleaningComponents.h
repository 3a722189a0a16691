#pragma once

namespace game {

// Registers every component type of the cleaning gameplay (meter, glass, stages, level and
// view) with eng::TypeRegistry, so templates can name them. Safe to call more than once.
void RegisterCleaningComponents();

}  // namespace game
