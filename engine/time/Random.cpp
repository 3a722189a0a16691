/*
 * Uniform draws from one shared generator: a replay needs the same seed and the same order of
 * calls.
 */
#include "engine/time/Random.h"

#include <chrono>

namespace eng {

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    generator_.seed(seed);
}

void Random::SeedFromClock() {
    Seed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before drawing, so the generator does not move on.
    if (maxExclusive <= min) return min;
    // Both ends are inclusive here, so Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(generator_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    float v = d(generator_);
    return v > max ? max : v;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace eng
