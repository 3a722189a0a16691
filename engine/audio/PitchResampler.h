#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

// SDL_mixer plays every chunk at the device rate, so a pitch is made by resampling the sound
// itself: read the source faster or slower and the played copy is shorter and higher, or longer
// and lower, exactly as a tape would. Linear interpolation is enough for short effects.
class PitchResampler {
  public:
    // Interleaved 16-bit frames of the given channel count, read at pitch times the normal rate.
    // The result holds ceil(frames / pitch) frames (at least one for a non-empty input).
    static std::vector<int16_t> Resample(std::span<const int16_t> samples, int channels, float pitch);
};

}  // namespace eng
