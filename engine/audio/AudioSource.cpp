/*
 * Turns a source's settings into voices on the installed device, keeping just their ids: one for
 * the main clip and a list for the one-shots. Play and PlayOneShot start voices at a volume
 * already worked out, and Update later forgets ended one-shots and passes on volume changes. The
 * device is looked up afresh in each call, and without one the calls leave the source's state as
 * it was.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Services.h"

namespace eng {
namespace {

AudioDevice* DeviceFor(const char* action) {
    AudioDevice* device = Services::Get<AudioDevice>();
    if (!device && RunState::FirstTime("AudioSource: no audio device"))
        Log::Warning(std::string("AudioSource: no audio device to ") + action);
    return device;
}

}  // namespace

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    AudioDevice* device = DeviceFor("play");
    if (!device) return;
    // Comes before the clip check, so Play with no clip still ends the previous sound and leaves
    // voice_ at 0.
    device->Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    appliedVolume_ = EffectiveVolume();
    voice_ = device->Play(clip, {pitch, appliedVolume_, loop});
}

void AudioSource::Stop() {
    AudioDevice* device = Services::Get<AudioDevice>();
    if (!device) return;
    device->Stop(voice_);
    for (const OneShot& shot : oneShots_) device->Stop(shot.voice);
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (AudioDevice* device = Services::Get<AudioDevice>()) {
        device->Pause(voice_);
        for (const OneShot& shot : oneShots_) device->Pause(shot.voice);
    }
}

void AudioSource::UnPause() {
    if (AudioDevice* device = Services::Get<AudioDevice>()) {
        device->Resume(voice_);
        for (const OneShot& shot : oneShots_) device->Resume(shot.voice);
    }
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = Services::Get<AudioDevice>();
    if (!device) return false;
    if (device->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [device](const OneShot& shot) { return device->IsPlaying(shot.voice); });
}

// Looks at the main voice alone; paused one-shots don't count.
bool AudioSource::IsPaused() const {
    const AudioDevice* device = Services::Get<AudioDevice>();
    return device && device->IsPaused(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    AudioDevice* device = DeviceFor("play");
    if (!device || !oneShotClip) return;
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // With volume 0.5 and volumeScale 0.5 the shot starts at 0.25; the scale is stored so Update
    // can rework it, giving 0.4 once volume is 0.8.
    AudioDevice::VoiceId voice = device->Play(oneShotClip, {pitch, EffectiveVolume() * volumeScale, false});
    if (voice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    AudioDevice* device = Services::Get<AudioDevice>();
    if (!device) return;
    // Done before the unchanged-volume return, or ended shots would pile up while the volume stays
    // put. Paused shots still count as playing and are kept.
    std::erase_if(oneShots_, [device](const OneShot& shot) { return !device->IsPlaying(shot.voice); });
    const float target = EffectiveVolume();
    if (target == appliedVolume_) return;
    appliedVolume_ = target;
    device->SetVolume(voice_, target);
    for (const OneShot& shot : oneShots_) device->SetVolume(shot.voice, target * shot.volumeScale);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
