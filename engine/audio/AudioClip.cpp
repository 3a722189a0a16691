/*
 * Loads sounds and hands out a chunk and a length for each pitch. LoadFile takes one of two paths
 * by whether a mixer is open: a clip loaded with one owns a decoded chunk tied to that session,
 * while a clip loaded without one has just a length. LengthAt and ChunkAt both go through
 * PitchStep, so the time a sound is given matches the copy that is heard.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PitchResampler.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int BytesPerFrame = AudioDevice::OutputChannels * 2;
constexpr int PitchStepsPerUnit = 100;

// Counts whole frames: 176400 bytes at 4 bytes a frame and 44100 Hz are 44100 frames, so 1 second.
float SecondsOf(uint32_t bytes, int bytesPerFrame, int frequency) {
    if (bytesPerFrame <= 0 || frequency <= 0) return 0;
    return static_cast<float>(bytes / static_cast<uint32_t>(bytesPerFrame)) / static_cast<float>(frequency);
}

// Without a mixer a clip is only timed: SDL reads a WAV header and data without an audio device.
std::optional<float> WavLength(const std::string& file) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1, &wavFormat, &data, &bytes))
        return std::nullopt;
    SDL_FreeWAV(data);
    return SecondsOf(bytes, SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels, wavFormat.freq);
}

}  // namespace

// Runs before the members are destroyed, so each variant's chunk goes while the samples it borrows
// still exist.
AudioClip::~AudioClip() {
    for (auto& [step, variant] : variants_) AudioDevice::FreeChunk(variant.chunk);
    AudioDevice::FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string name) {
    if (AudioDevice::OpenSession() == 0) {
        auto length = WavLength(file);
        if (!length) {
            Log::Error("AudioClip: cannot read " + file + " without an audio device: " + SDL_GetError());
            return nullptr;
        }
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), *length));
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        Log::Error("AudioClip: cannot decode " + file + ": " + Mix_GetError());
        return nullptr;
    }
    if (chunk->alen < static_cast<Uint32>(BytesPerFrame)) {
        // The mixer never reports an empty chunk finished; such a clip would play forever.
        Mix_FreeChunk(chunk);
        Log::Error("AudioClip: " + file + " holds no sound");
        return nullptr;
    }
    // The mixer has already converted the sound, so its length follows from the output format, not
    // the file's.
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), SecondsOf(chunk->alen, BytesPerFrame, AudioDevice::Frequency)));
    clip->chunk_ = chunk;
    clip->deviceSession_ = AudioDevice::OpenSession();
    return clip;
}

// NaN and infinity give the normal pitch, as clamping cannot bring NaN into range.
float AudioClip::ClampPitch(float pitch) {
    if (!std::isfinite(pitch)) return 1;
    return std::clamp(pitch, MinPitch, MaxPitch);
}

// Steps run from 50 to 200: pitch 1.234 becomes 123, and 3 is first clamped to 2 and becomes 200.
int AudioClip::PitchStep(float pitch) {
    return static_cast<int>(std::lround(ClampPitch(pitch) * PitchStepsPerUnit));
}

float AudioClip::LengthAt(float pitch) const {
    return length_ / (static_cast<float>(PitchStep(pitch)) / PitchStepsPerUnit);
}

Mix_Chunk* AudioClip::ChunkAt(float pitch) {
    if (!chunk_ || deviceSession_ != AudioDevice::OpenSession()) return nullptr;
    const int step = PitchStep(pitch);
    if (step == PitchStepsPerUnit) return chunk_;
    if (auto it = variants_.find(step); it != variants_.end()) return it->second.chunk;

    std::vector<int16_t> source(chunk_->alen / sizeof(int16_t));
    std::memcpy(source.data(), chunk_->abuf, source.size() * sizeof(int16_t));
    // Map references stay valid as other steps are added, so the sample buffer does not move under
    // its chunk. A failed chunk is kept as null, and later calls for that step return null without
    // a new try.
    Variant& variant = variants_[step];
    variant.samples = PitchResampler::Resample(source, AudioDevice::OutputChannels,
                                               static_cast<float>(step) / PitchStepsPerUnit);
    // The chunk only borrows the samples, which live as long as the variant.
    variant.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(variant.samples.data()),
                                      static_cast<Uint32>(variant.samples.size() * sizeof(int16_t)));
    if (!variant.chunk) Log::Warning("AudioClip: no pitched copy of \"" + name_ + "\": " + Mix_GetError());
    return variant.chunk;
}

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Load(const std::string& resourcePath) {
    auto file = Resources::Resolve(resourcePath, {".wav", ".ogg"});
    if (!file) return nullptr;
    return AudioClip::LoadFile(*file, std::filesystem::path(resourcePath).filename().string());
}

}  // namespace eng
