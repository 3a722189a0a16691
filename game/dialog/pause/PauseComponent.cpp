/*
 * Opens the pause dialog with the opener's two actions. Resume and restart run their action first
 * and close afterwards, while home closes first and then changes scene.
 */
#include "game/dialog/pause/PauseComponent.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

PauseComponent* PauseComponent::CreateAndPop(Action resume, Action restart) {
    PauseComponent* dialog = InstantiateView<PauseComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWith(std::move(resume), std::move(restart));
    dialog->Popup();
    return dialog;
}

void PauseComponent::InitWith(Action resume, Action restart) {
    resumeAction = std::move(resume);
    restartAction = std::move(restart);
}

void PauseComponent::RunAndClose(const Action& action) {
    PlayButtonSound();
    // A handle rather than a plain pointer: if the action destroys the dialog, Get returns null
    // and Close is skipped.
    const eng::Ref<PauseComponent> self(this);
    // Copied: the action may take this dialog away.
    if (const Action run = action) run();
    if (PauseComponent* live = self.Get()) live->Close();
}

void PauseComponent::ResumeClicked() {
    RunAndClose(resumeAction);
}

void PauseComponent::RestartClicked() {
    RunAndClose(restartAction);
}

void PauseComponent::HomeClicked() {
    PlayButtonSound();
    // Read while the component is still there to ask; Close comes next.
    eng::Scene* scene = GetSceneObject().GetScene();
    Close();
    // A pause may have stopped the clock; the next scene must run.
    eng::Time::SetTimeScale(1.0f);
    if (scene) scene->LoadScene(HomeScene);
}

}  // namespace game
