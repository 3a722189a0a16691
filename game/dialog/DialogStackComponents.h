#pragma once

namespace game {

// Makes "DialogManager" known to templates, so a scene may carry the stack's manager. Safe to
// call more than once.
void RegisterDialogStackComponents();

}  // namespace game
