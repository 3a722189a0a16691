#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/scene/FrameHook.h"

struct Mix_Chunk;

namespace eng {

class AudioClip;
class Scene;

// The mixer and every sound playing on it. Sources play through the device the engine installed
// in eng::Services.
//
// A sound's end is judged by the frame clock (unscaled time, stopped while paused): a one-shot
// counts as playing until its length at its pitch has passed in frames, or until the mixer
// reports its channel finished, whichever comes first. So the logic that waits for a sound to
// end behaves the same with a real device, with SDL's dummy driver under tests that step frames
// faster than real time, and with no device at all: when none can open the device logs once
// and runs silent, every sound lasting its length without being heard. A sound whose logical
// end came a little before the mixer's (output latency) is left to ring out, not cut.
class AudioDevice final : public FrameHook {
  public:
    static constexpr int Frequency = 44100;
    static constexpr int OutputChannels = 2;
    static constexpr int BufferSamples = 1024;
    static constexpr int FirstMixChannels = 32;
    static constexpr int MaxMixChannels = 256;
    // Hook order: after input and network polling, before anything that plays sounds in Update.
    static constexpr int HookOrder = -800;

    using VoiceId = uint64_t;
    struct VoiceParams {
        float pitch = 1;
        float volume = 1;
        bool loop = false;
    };

    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens SDL audio (SDL_AUDIODRIVER picks the driver) and the mixer: 44100 Hz, 16-bit stereo,
    // 1024-sample buffers. Answers whether sound will be heard; otherwise it logs once and stays
    // silent, still timing every sound.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }
    // Which open of a mixer is live (0 while none is): clips decode for one open only.
    static uint64_t OpenSession() { return openSession_; }

    // Takes part in the frame to advance and retire sounds; the device must be uninstalled (or
    // destroyed) before the scene goes.
    void Install(Scene& scene);
    void Uninstall();

    // Silences everything while an ad runs; sounds paused one by one stay paused after ResumeAll.
    void PauseAll();
    void ResumeAll();
    bool IsPausedAll() const { return pausedAll_; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    int MixChannels() const { return mixChannels_; }

    // ---- voices: one play of a clip each
    // Answers 0 when the clip is missing; a clip that cannot be heard still plays silently.
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    // Paused voices are still playing: they have not ended.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    size_t VoiceCount() const { return voices_.size(); }
    // Whether the voice is on a mixer channel (false when silent), and which one (-1 when not).
    bool IsAudible(VoiceId voice) const { return ChannelOf(voice) >= 0; }
    int ChannelOf(VoiceId voice) const;

    // Halts whatever still plays the chunk, then frees it (clips call this as they go).
    static void FreeChunk(Mix_Chunk* chunk);

    void EarlyUpdate() override;

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the mixer reads them
        int channel = -1;
        float length = 0;
        float elapsed = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    int AcquireChannel();
    void ApplyVolume(VoiceId id, const Voice& voice) const;
    // The voice still holds its mixer channel and the mixer has not finished it.
    bool ChannelSounding(VoiceId id, const Voice& voice) const;

    static inline uint64_t openSession_ = 0;
    static inline uint64_t nextSession_ = 0;
    static inline VoiceId nextVoice_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    // Which voice last took each channel; a channel that rings out after its voice ended keeps
    // the old id until another voice takes it.
    std::array<VoiceId, MaxMixChannels> channelOwner_{};
    Scene* scene_ = nullptr;
    bool open_ = false;
    bool sdlAudioStarted_ = false;
    bool failureLogged_ = false;
    bool pausedAll_ = false;
    float masterVolume_ = 1;
    int mixChannels_ = 0;
};

}  // namespace eng
