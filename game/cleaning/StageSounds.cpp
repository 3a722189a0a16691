#include "game/cleaning/StageSounds.h"

#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/audio/AudioPlayer.h"

namespace game {
namespace {

AudioPlayer* LivePlayer() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    return scene ? scene->FindObjectOfType<AudioPlayer>(true) : nullptr;
}

}  // namespace

void StageSounds::Play(const std::string& key) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->PlayEffectByKey(key);
}

void StageSounds::PlayLooped(const std::string& key) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->PlayEffectByKey(key, true, 1, 1);
}

void StageSounds::Stop(const std::string& key) {
    if (AudioPlayer* player = LivePlayer()) player->StopEffectByKey(key, true);
}

void StageSounds::VibrateLight() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Vibrate(AudioPlayer::LightVibration);
}

void StageSounds::VibrateShort() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->VibrateShort();
}

}  // namespace game
