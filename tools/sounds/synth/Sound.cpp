/*
 * Holds the samples of a mono signal and converts between seconds and sample positions. Mixing,
 * scaling and measuring work directly on that buffer, and a new sound of a given length starts
 * silent.
 */
#include "tools/sounds/synth/Sound.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace snd {

Sound::Sound(double seconds) : samples(SampleOf(seconds), 0.0f) {}

Sound::Sound(std::vector<float> values) : samples(std::move(values)) {}

// Rounds to the nearest sample, and zero or negative times give 0, so MixIn places a negative
// start at the beginning.
std::size_t Sound::SampleOf(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

double Sound::TimeOf(std::size_t index) {
    return static_cast<double>(index) / SampleRate;
}

double Sound::Duration() const {
    return TimeOf(samples.size());
}

void Sound::MixIn(const Sound& other, double atSeconds, float gain) {
    const std::size_t start = SampleOf(atSeconds);
    if (samples.size() < start + other.Length()) samples.resize(start + other.Length(), 0.0f);
    // Sums are not clipped, so overlapping layers may pass 1 until the sound is scaled.
    for (std::size_t i = 0; i < other.Length(); ++i) samples[start + i] += gain * other[i];
}

void Sound::Scale(float gain) {
    for (float& s : samples) s *= gain;
}

float Sound::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Sound::Mean() const {
    // Avoids dividing by zero for an empty sound.
    if (samples.empty()) return 0.0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

}  // namespace snd
