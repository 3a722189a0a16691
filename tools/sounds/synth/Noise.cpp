/*
 * Produces repeatable random values from one 64-bit state: each draw advances it, and the other
 * methods build on NextBits, directly or through Range. The same seed and the same sequence of
 * calls give the same values.
 */
#include "tools/sounds/synth/Noise.h"

namespace snd {

Noise::Noise(std::uint64_t seed) : state(seed) {}

std::uint64_t Noise::NextBits() {
    // splitmix64: tiny, fast and good enough for audio.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Noise::Range(float low, float high) {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd.
    const double unit = static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
    return low + static_cast<float>(unit) * (high - low);
}

float Noise::White() {
    return Range(-1.0f, 1.0f);
}

float Noise::Pink() {
    // One white draw feeds three smoothers of different speed, whose sum approximates the pink
    // slope.
    const float white = White();
    pink0 = 0.99765f * pink0 + white * 0.0990460f;
    pink1 = 0.96300f * pink1 + white * 0.2965164f;
    pink2 = 0.57000f * pink2 + white * 1.0526913f;
    return 0.25f * (pink0 + pink1 + pink2 + white * 0.1848f);
}

int Noise::Int(int low, int highExclusive) {
    // An empty range returns low without using up a draw.
    if (highExclusive <= low) return low;
    const auto span = static_cast<std::uint64_t>(highExclusive - low);
    return low + static_cast<int>(NextBits() % span);
}

bool Noise::Chance(float probability) {
    return Range(0.0f, 1.0f) < probability;
}

}  // namespace snd
