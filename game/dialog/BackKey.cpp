#include "game/dialog/BackKey.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/dialog/DialogComponent.h"
#include "game/dialog/DialogManager.h"
#include "game/rules/store/StoreMan.h"

namespace game {
namespace {

// A video's answer is still to come, or a dialog is paying out: a press now would close what the
// answer or the payout lands on.
bool PressesHeld(const eng::SceneObject* dialog) {
    if (const StoreMan* store = StoreMan::Existing(); store && store->IsVideoUnderWay()) return true;
    if (!dialog) return false;
    for (const DialogComponent* view : dialog->GetComponents<DialogComponent>()) {
        if (view->IsBusy()) return true;
    }
    return false;
}

}  // namespace

bool BackKey::IsFor(const eng::SceneObject& object) {
    DialogManager* dialogs = DialogManager::Existing();
    const eng::SceneObject* dialog = dialogs ? dialogs->DialogOf(object) : nullptr;
    if (dialog) {
        if (!dialogs->IsTopestDialog(dialog)) return false;
    } else if (dialogs && dialogs->HasDialog()) {
        return false;
    }
    return !PressesHeld(dialog);
}

bool BackKey::Take(const eng::SceneObject& object) {
    eng::Input* input = eng::Services::Get<eng::Input>();
    if (!input || !input->BackPressed()) return false;
    if (!IsFor(object)) return false;
    return input->TakeBackPress();
}

}  // namespace game
