#include "game/screens/back/BackComponent.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/audio/AudioPlayer.h"

namespace game {

void BackComponent::OnBackClicked() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayEffectByKey("button");
    // A pause may have stopped the clock; the next scene must run.
    eng::Time::SetTimeScale(1.0f);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(BackScene);
}

}  // namespace game
