#include "game/screens/back/BackComponent.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/audio/AudioPlayer.h"
#include "game/dialog/BackKey.h"

namespace game {

void BackComponent::Update() {
    // Runs only while the button is active in the scene.
    if (BackKey::Take(GetSceneObject())) OnBackClicked();
}

void BackComponent::OnBackClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    // A pause may have stopped the clock; the next scene must run.
    eng::Time::SetTimeScale(1.0f);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(BackScene);
}

}  // namespace game
