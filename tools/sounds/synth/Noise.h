#pragma once

#include <cstdint>

namespace snd {

// Seeded noise and random draws. Every recipe owns one with a fixed seed, so a build produces
// byte-identical files and the order in which sounds are rendered does not matter.
class Noise {
  public:
    explicit Noise(std::uint64_t seed);

    float White();
    // Roughly -3 dB per octave; softer and more natural than white for air and rubbing.
    float Pink();
    float Range(float low, float high);
    int Int(int low, int highExclusive);
    bool Chance(float probability);

  private:
    std::uint64_t NextBits();

    std::uint64_t state;
    float pink0 = 0.0f;
    float pink1 = 0.0f;
    float pink2 = 0.0f;
};

}  // namespace snd
