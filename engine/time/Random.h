#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one shared uniform generator. Seeded from the clock unless a seed is given, so a run
// with --seed (and every test) replays the same draws.
class Random {
  public:
    static void Seed(uint64_t seed);
    static void SeedFromClock();
    static uint64_t CurrentSeed() { return seed_; }

    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator() { return generator_; }

  private:
    static inline std::mt19937_64 generator_{5489u};
    static inline uint64_t seed_ = 5489u;
};

}  // namespace eng
