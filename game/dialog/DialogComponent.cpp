#include "game/dialog/DialogComponent.h"

#include "engine/core/Services.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/dialog/DialogManager.h"

namespace game {

void DialogComponent::Popup() {
    DialogManager::Instance()->Popup(&GetSceneObject(), popupOptions);
}

void DialogComponent::Close() {
    // Everything needed after the pop is taken first: the pop destroys this component.
    std::function<void()> then = TakeCloseAction();
    DialogManager::Instance()->Close(&GetSceneObject());
    if (then) then();
}

void DialogComponent::PlayButtonSound() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
}

std::function<void()> DialogComponent::TakeCloseAction() {
    return std::exchange(closeAction_, nullptr);
}

eng::SceneObject* DialogComponent::InstantiateTemplate(const std::string& viewPath) {
    eng::Scene* scene = eng::Services::Require<eng::Scene>("no scene to show " + viewPath + " in");
    if (!scene) return nullptr;
    // Made on the interface root from the start, so its layout is right from its first Awake.
    eng::SceneObject* canvas = scene->Find(DialogManager::CanvasName);
    return eng::Instantiate(AppConstant::GamePrefix() + viewPath, canvas);
}

}  // namespace game
