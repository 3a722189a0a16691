/*
 * Forwards the stages' sound and vibration requests to the audio player: playing and vibrating go
 * through Instance(), while stopping goes through Existing() and does nothing when that answers
 * null.
 */
#include "game/cleaning/StageSounds.h"

#include "game/audio/AudioPlayer.h"

namespace game {

void StageSounds::Play(const std::string& key) {
    AudioPlayer::Instance()->PlayEffectByKey(key);
}

void StageSounds::PlayLooped(const std::string& key) {
    AudioPlayer::Instance()->PlayEffectByKey(key, true, 1, 1);
}

void StageSounds::Stop(const std::string& key) {
    if (AudioPlayer* player = AudioPlayer::Existing()) player->StopEffectByKey(key, true);
}

void StageSounds::VibrateLight() {
    AudioPlayer::Instance()->Vibrate(AudioPlayer::LightVibration);
}

void StageSounds::VibrateShort() {
    AudioPlayer::Instance()->VibrateShort();
}

}  // namespace game
