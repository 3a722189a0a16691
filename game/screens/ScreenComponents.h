#pragma once

namespace game {

// Registers every component type of the meta screens (level-complete dialog and result view, back
// button, skin store, skin reward, chest room, home, app selection and loader) with
// eng::TypeRegistry, so templates can name them. The dialogs and effects they use register with
// their own libraries. Safe to call more than once.
void RegisterScreenComponents();

}  // namespace game
