#include "game/cleaning/view/BackKeyPress.h"

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/dialog/DialogManager.h"

namespace game {

void BackKeyPress::Update() {
    const eng::Input* input = eng::Services::Get<eng::Input>();
    if (!input || !input->BackPressed()) return;
    // A dialog over the screen is what the player is looking at: the key is not the screen's.
    if (DialogManager* dialogs = DialogManager::Existing(); dialogs && dialogs->HasDialog()) return;
    if (auto* button = GetSceneObject().GetComponent<eng::Button>()) button->onClick.Invoke();
}

}  // namespace game
