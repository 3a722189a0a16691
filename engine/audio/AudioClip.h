#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

struct Mix_Chunk;

namespace eng {

// A decoded sound. With the audio device open it holds the samples in the device's format
// (16-bit stereo at 44100 Hz) ready for the mixer, plus a resampled copy per pitch that has been
// played, cached by steps of 0.01. With no device (a silent run) only its length is known, which
// is all the game's logic needs to wait for a sound to end.
class AudioClip {
  public:
    static constexpr float MinPitch = 0.5f;
    static constexpr float MaxPitch = 2.0f;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // WAV (and OGG when the mixer was built with it, through the open device). Answers none with
    // a log line naming the file when it cannot be decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string name);

    const std::string& Name() const { return name_; }
    // Seconds at pitch 1.
    float Length() const { return length_; }
    // Seconds the clip lasts when played at the pitch (clamped into MinPitch..MaxPitch).
    float LengthAt(float pitch) const;
    static float ClampPitch(float pitch);

    // The chunk to hand to the mixer for a pitch; none when the clip has no samples for the
    // device that is open now (silent run, or the device was reopened since it loaded).
    Mix_Chunk* ChunkAt(float pitch);
    size_t CachedPitchCount() const { return variants_.size(); }

  private:
    struct Variant {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    static int PitchStep(float pitch);

    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    uint64_t deviceSession_ = 0;
    std::map<int, Variant> variants_;
};

template <>
struct AssetTraits<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
};

}  // namespace eng
