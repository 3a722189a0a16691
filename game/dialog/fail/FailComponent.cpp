/*
 * Offers two ways out of a failed level, both closing the dialog first: restart then calls the
 * opener's callback, home loads the menu scene.
 */
#include "game/dialog/fail/FailComponent.h"

#include "engine/scene/Scene.h"
#include "game/core/constants/AppConstant.h"

namespace game {

FailComponent* FailComponent::CreateAndPop(Action reviveAction) {
    FailComponent* dialog = InstantiateView<FailComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->Init(std::move(reviveAction));
    dialog->Popup();
    return dialog;
}

void FailComponent::RestartClicked() {
    PlayButtonSound();
    // The callback runs once the dialog has left the stack.
    const Action then = std::move(reviveCallback);
    // The callback already sits in a local, so it can run without touching this dialog after
    // Close.
    Close();
    if (then) then();
}

void FailComponent::HomeClicked() {
    PlayButtonSound();
    // Fetched before Close, so the dialog's object is not needed afterwards.
    eng::Scene* scene = GetSceneObject().GetScene();
    Close();
    if (scene) scene->LoadScene(AppConstant::ScenePrefix() + HomeSceneName);
}

}  // namespace game
