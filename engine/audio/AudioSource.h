#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace eng {

// Plays a clip through the current audio device. Sounds are not placed in space: every source
// is heard as a plain stereo sound.
//
// clip, loop and pitch are read when the sound starts (the mixer cannot change a playing
// sound's speed or looping); volume and mute apply from the next frame. A paused source still
// counts as playing: it has not ended. The sound stops when the source is destroyed.
class AudioSource : public Component {
    ENG_COMPONENT("AudioSource")
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1;   // 0.5..2, values outside are clamped
    float volume = 1;  // 0..1
    bool playOnAwake = true;
    bool mute = false;

    static void Reflect(auto& t) {
        t.Field("clip", &AudioSource::clip);
        t.Field("loop", &AudioSource::loop);
        t.Field("pitch", &AudioSource::pitch);
        t.Field("volume", &AudioSource::volume);
        t.Field("playOnAwake", &AudioSource::playOnAwake);
        t.Field("mute", &AudioSource::mute);
        t.Method("Play", &AudioSource::Play);
        t.Method("Stop", &AudioSource::Stop);
        t.Method("Pause", &AudioSource::Pause);
        t.Method("UnPause", &AudioSource::UnPause);
    }

    // Starts the clip from its beginning, ending whatever this source played before (its
    // one-shots go on).
    void Play();
    // Ends the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // True from Play until a one-shot's end, a Stop or the source's destruction; one-shots
    // started with PlayOneShot count too.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Plays another clip once, alongside the main one, at volume times volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);
    // The device's voice of the main clip (0 when none was started).
    AudioDevice::VoiceId Voice() const { return voice_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        AudioDevice::VoiceId voice;
        float volumeScale;
    };

    float EffectiveVolume() const;

    AudioDevice::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1;
};

}  // namespace eng
