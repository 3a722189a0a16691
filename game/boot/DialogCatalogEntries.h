#pragma once

namespace game {

// Fills the dialog catalogue: every dialog a tester can open by name, with sample arguments.
// Safe to call more than once.
void RegisterDialogCatalog();

}  // namespace game
