#pragma once

namespace game {

// Registers every component type of the meta screens (level-complete dialog and result view, back button,
// skin store, and the reward dialogs and effects they use) with eng::TypeRegistry, so templates can name
// them. Safe to call more than once.
void RegisterScreenComponents();

}  // namespace game
