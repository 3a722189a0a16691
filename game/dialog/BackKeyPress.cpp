#include "game/dialog/BackKeyPress.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/dialog/BackKey.h"
#include "game/dialog/DialogManager.h"

namespace game {

void BackKeyPress::Update() {
    eng::Button* button = GetSceneObject().GetComponent<eng::Button>();
    // A button that does not respond now (the store's back during its draw) is not the key's either.
    if (!button || !button->IsInteractable()) return;
    if (!BackKey::Take(GetSceneObject())) return;
    const DialogManager* dialogs = DialogManager::Existing();
    const eng::SceneObject* dialog = dialogs ? dialogs->DialogOf(GetSceneObject()) : nullptr;
    eng::Log::Info("BackKeyPress: the back key presses " + (dialog ? dialog->Name() + "'s " : std::string()) +
                   GetSceneObject().Name());
    button->onClick.Invoke();
}

}  // namespace game
