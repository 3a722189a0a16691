#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/sounds/synth/Sound.h"

namespace snd {

// What a RIFF/WAVE file holds, as far as 16-bit PCM goes.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved when there is more than one channel
};

// 16-bit PCM mono WAV, the one format the game's mixer takes without conversion.
class WavFile {
  public:
    // Float samples are clamped to [-1, 1] and rounded to the nearest 16-bit step.
    static std::vector<std::uint8_t> Encode(const Sound& sound);
    // Answers none for anything that is not well-formed 16-bit PCM: a wrong tag, a missing or
    // short chunk, a data chunk that runs past the end of the bytes.
    static std::optional<WavData> Decode(std::span<const std::uint8_t> bytes);

    static bool Save(const std::string& path, const Sound& sound);
    static std::optional<WavData> Load(const std::string& path);
};

}  // namespace snd
