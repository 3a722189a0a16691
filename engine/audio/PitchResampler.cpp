/*
 * Changes the speed of interleaved 16-bit sound by reading it in steps of pitch and blending
 * neighbouring frames in a straight line.
 */
#include "engine/audio/PitchResampler.h"

#include <cmath>

namespace eng {

std::vector<int16_t> PitchResampler::Resample(std::span<const int16_t> samples, int channels, float pitch) {
    if (channels <= 0 || pitch <= 0 || samples.size() < static_cast<size_t>(channels)) return {};
    const size_t inFrames = samples.size() / static_cast<size_t>(channels);
    // At pitch 1.5, 4 frames become 3, read at 0, 1.5 and 3; the middle one is halfway between
    // frames 1 and 2.
    const auto outFrames = static_cast<size_t>(std::ceil(static_cast<double>(inFrames) / pitch));
    std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * pitch;
        size_t i0 = static_cast<size_t>(at);
        if (i0 >= inFrames) i0 = inFrames - 1;
        // The last frame has no neighbour, so it is blended with itself and frac has no effect.
        const size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
        const double frac = at - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            const double a = samples[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            const double b = samples[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    return out;
}

}  // namespace eng
