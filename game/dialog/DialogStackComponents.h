#pragma once

namespace game {

// Makes the dialog stack's manager and every dialog of the game known to templates. Safe to call
// more than once.
void RegisterDialogStackComponents();

}  // namespace game
