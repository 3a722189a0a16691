#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Set on the main thread when a channel starts, cleared by the mixer's thread when it ends or is
// halted. Only this flag crosses threads; a fixed array, because the mixer's callback may read
// it while the channel count grows.
std::array<std::atomic<bool>, AudioDevice::MaxMixChannels> channelBusy{};

void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < AudioDevice::MaxMixChannels) {
        channelBusy[static_cast<size_t>(channel)].store(false, std::memory_order_release);
    }
}

bool Busy(int channel) {
    return channelBusy[static_cast<size_t>(channel)].load(std::memory_order_acquire);
}

// Frame-time steps add up to a little less than a round length.
constexpr float EndTolerance = 1e-4f;

// 0.5 gives 64 of the mixer's 128, and values out of range end at 0 or 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    Uninstall();
    Close();
}

bool AudioDevice::Open() {
    if (open_) return true;
    auto fail = [this](const std::string& why) {
        if (!failureLogged_) Log::Warning("audio: no device (" + why + "), sounds play silently");
        failureLogged_ = true;
        return false;
    };
    if (openSession_ != 0) return fail("another device holds the mixer");
    if (!sdlAudioStarted_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    // Kept up when no device opens, until Close: stopping SDL's audio waits for its device
    // watcher (ALSA's sleeps a tenth of a second between looks), which the start should not.
    sdlAudioStarted_ = true;
    // No format changes allowed: SDL converts for the hardware, so every clip and every
    // resampled copy is 16-bit stereo at Frequency.
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, OutputChannels, BufferSamples, nullptr, 0) != 0)
        return fail(Mix_GetError());
    Mix_Init(MIX_INIT_OGG);  // OGG when the mixer has it; WAV needs nothing
    for (auto& busy : channelBusy) busy.store(false);
    channelOwner_.fill(0);
    mixChannels_ = Mix_AllocateChannels(FirstMixChannels);
    Mix_ChannelFinished(OnChannelFinished);
    Mix_MasterVolume(MixerVolume(masterVolume_));
    if (pausedAll_) Mix_Pause(-1);
    open_ = true;
    openSession_ = ++nextSession_;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("audio: ") + (driver ? driver : "?") + ", " + std::to_string(Frequency) +
              " Hz stereo, " + std::to_string(mixChannels_) + " channels");
    return true;
}

void AudioDevice::Close() {
    if (!open_) {
        if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
        return;
    }
    // Sounds end with the mixer; halting every channel runs the finished callback for each.
    voices_.clear();
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioStarted_ = false;
    for (auto& busy : channelBusy) busy.store(false);
    open_ = false;
    openSession_ = 0;
    mixChannels_ = 0;
}

void AudioDevice::Install(Scene& scene) {
    // A device hooks into one scene at a time, and installing it again in the same scene does not
    // add it twice.
    Uninstall();
    scene.AddHook(this, HookOrder);
    scene_ = &scene;
}

void AudioDevice::Uninstall() {
    if (scene_) scene_->RemoveHook(this);
    scene_ = nullptr;
}

void AudioDevice::PauseAll() {
    if (pausedAll_) return;
    pausedAll_ = true;
    if (open_) Mix_Pause(-1);
}

// Channels are resumed one by one, since resuming all at once would also start voices paused on
// their own. A channel still ringing out after its voice was erased has no owner in voices_ and is
// resumed too.
void AudioDevice::ResumeAll() {
    if (!pausedAll_) return;
    pausedAll_ = false;
    if (!open_) return;
    for (int ch = 0; ch < mixChannels_; ++ch) {
        auto owner = voices_.find(channelOwner_[static_cast<size_t>(ch)]);
        bool heldByPausedVoice =
            owner != voices_.end() && owner->second.channel == ch && owner->second.paused;
        if (!heldByPausedVoice) Mix_Resume(ch);
    }
}

void AudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_MasterVolume(MixerVolume(masterVolume_));
}

int AudioDevice::AcquireChannel() {
    for (int ch = 0; ch < mixChannels_; ++ch) {
        if (!Busy(ch)) return ch;
    }
    if (mixChannels_ >= MaxMixChannels) return -1;
    int first = mixChannels_;
    // With 32 channels all busy the count doubles to 64 and channel 32, the first new one, is
    // returned. At 256 there is no more growth and the caller gets -1.
    mixChannels_ = Mix_AllocateChannels(std::min(mixChannels_ * 2, MaxMixChannels));
    return first < mixChannels_ ? first : -1;
}

// The voice is stored even when no chunk or channel could be had: its channel stays -1, and frame
// time or Stop ends it.
AudioDevice::VoiceId AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
    if (!clip) return 0;
    const float pitch = AudioClip::ClampPitch(params.pitch);
    const VoiceId id = ++nextVoice_;
    Voice voice;
    voice.clip = clip;
    voice.loop = params.loop;
    voice.volume = std::clamp(params.volume, 0.0f, 1.0f);
    voice.length = clip->LengthAt(pitch);
    Mix_Chunk* chunk = open_ ? clip->ChunkAt(pitch) : nullptr;
    if (chunk) {
        int ch = AcquireChannel();
        if (ch < 0) {
            Log::Warning("audio: all " + std::to_string(mixChannels_) + " channels busy, \"" + clip->Name() +
                         "\" plays silently");
        } else {
            // Set before the mixer starts the sound, because the finished callback may run on the
            // mixer's thread right away; set afterwards, the flag could overwrite that and hold
            // the channel for good.
            channelBusy[static_cast<size_t>(ch)].store(true, std::memory_order_release);
            // Starting at volume 0 keeps a sound started during PauseAll from leaking a buffer.
            Mix_Volume(ch, 0);
            if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0) {
                channelBusy[static_cast<size_t>(ch)].store(false, std::memory_order_release);
                Log::Warning("audio: cannot play \"" + clip->Name() + "\": " + Mix_GetError());
            } else {
                if (pausedAll_) Mix_Pause(ch);
                voice.channel = ch;
                channelOwner_[static_cast<size_t>(ch)] = id;
                // Needs the channel and its owner set first, or the sound would stay at volume 0.
                ApplyVolume(id, voice);
            }
        }
    }
    voices_.emplace(id, std::move(voice));
    return id;
}

bool AudioDevice::ChannelSounding(VoiceId id, const Voice& voice) const {
    return voice.channel >= 0 && channelOwner_[static_cast<size_t>(voice.channel)] == id &&
           Busy(voice.channel);
}

void AudioDevice::ApplyVolume(VoiceId id, const Voice& voice) const {
    if (ChannelSounding(id, voice)) Mix_Volume(voice.channel, MixerVolume(voice.volume));
}

void AudioDevice::Stop(VoiceId voice) {
    // A voice that already ended by frame time is no longer found, so its channel rings out.
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (ChannelSounding(voice, it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void AudioDevice::Pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    if (ChannelSounding(voice, it->second)) Mix_Pause(it->second.channel);
}

void AudioDevice::Resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // During PauseAll just the voice's own flag is cleared, and ResumeAll later starts the
    // channel.
    if (!pausedAll_ && ChannelSounding(voice, it->second)) Mix_Resume(it->second.channel);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(voice, it->second);
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // A silent voice plays as long as it is stored; one with a channel can turn false before
    // EarlyUpdate erases it.
    return it->second.channel < 0 || ChannelSounding(voice, it->second);
}

bool AudioDevice::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.paused || pausedAll_) && IsPlaying(voice);
}

int AudioDevice::ChannelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && ChannelSounding(voice, it->second) ? it->second.channel : -1;
}

void AudioDevice::FreeChunk(Mix_Chunk* chunk) {
    if (!chunk) return;
    // Mix_FreeChunk silences a channel without running the finished callback, which would leave
    // the channel marked busy for good; halting it first runs the callback.
    if (openSession_ != 0) {
        int channels = Mix_AllocateChannels(-1);
        for (int ch = 0; ch < channels; ++ch) {
            // The mixer remembers a channel's last chunk after it has ended, so a match counts
            // only if the channel is playing.
            if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) Mix_HaltChannel(ch);
        }
    }
    Mix_FreeChunk(chunk);
}

void AudioDevice::EarlyUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        bool ended = voice.channel >= 0 && !ChannelSounding(it->first, voice);
        // Loops gain no elapsed time, so a silent one stays until Stop or Close. A one-shot of 1
        // second ends once elapsed reaches 0.9999.
        if (!ended && !voice.loop && !voice.paused && !pausedAll_) {
            voice.elapsed += dt;
            // The channel, if any, is left to ring out its last buffer.
            ended = voice.elapsed >= voice.length - EndTolerance;
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace eng
