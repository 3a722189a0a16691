/*
 * Forwards the stages' sound and vibration requests to the audio player, doing nothing when none
 * is returned. Starting goes through Instance and stopping through Existing, which is what keeps a
 * teardown from creating a player.
 */
#include "game/cleaning/StageSounds.h"

#include "game/audio/AudioPlayer.h"

namespace game {

void StageSounds::Play(const std::string& key) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->PlayEffectByKey(key);
}

void StageSounds::PlayLooped(const std::string& key) {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->PlayEffectByKey(key, true, 1, 1);
}

void StageSounds::Stop(const std::string& key) {
    if (AudioPlayer* player = AudioPlayer::Existing()) player->StopEffectByKey(key, true);
}

void StageSounds::VibrateLight() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Vibrate(AudioPlayer::LightVibration);
}

void StageSounds::VibrateShort() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->VibrateShort();
}

}  // namespace game
