#pragma once
#include <cstdint>
#include <random>

namespace game {

// Draws for looks only (where a twinkle pops, how a piece spins). They come from a generator of
// their own so that the game's shared one, which decides sounds and levels, draws the same
// sequence with or without the effects.
class CosmeticRandom {
  public:
    explicit CosmeticRandom(uint32_t seed) : engine(seed) {}

    float Range(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine); }
    // low inclusive, high exclusive.
    int Range(int low, int high) {
        return high <= low ? low : std::uniform_int_distribution<int>(low, high - 1)(engine);
    }
    float Sign() { return Range(0, 2) == 0 ? -1.0f : 1.0f; }

  private:
    std::minstd_rand engine;
};

}  // namespace game
