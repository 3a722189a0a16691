/*
 * Turns a seed and integer lattice coordinates into repeatable pseudo-random numbers and builds
 * noise from them. Value blends the hashes of the four lattice points around a position, Fractal
 * sums Value at rising frequencies, and Cells scatters one point per lattice cell. The seed is the
 * only state and the sampling methods are const, so they can be called in any order.
 */
#include "tools/levels/Noise.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace levels {
namespace {

int Wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    // The remainder takes the sign of v: with a period of 4, -1 gives -1 and becomes 3, so the
    // lattice runs on evenly across zero.
    return m < 0 ? m + period : m;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Noise::Hash(int x, int y) const {
    uint32_t h = seed_ * 0x27d4eb2du;
    h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
    h = (h ^ (h >> 15)) * 0xc2b2ae35u;
    h ^= static_cast<uint32_t>(y) * 0x165667b1u;
    h = (h ^ (h >> 13)) * 0x27d4eb2fu;
    h ^= h >> 16;
    // Only the top 24 bits are kept because a float holds them exactly, so the result cannot round
    // up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Noise::Value(glm::vec2 p, int period) const {
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    const float fx = Smooth(p.x - static_cast<float>(x0));
    const float fy = Smooth(p.y - static_cast<float>(y0));
    auto at = [&](int x, int y) { return Hash(Wrap(x, period), Wrap(y, period)); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

float Noise::Fractal(glm::vec2 p, int octaves, int period) const {
    float sum = 0;
    float weight = 0.5f;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(p, period) * weight;
        total += weight;
        p *= 2.0f;
        // Doubled along with p, so each octave repeats over the same stretch of the original
        // coordinates; 0 stays 0, which means no repeat.
        period *= 2;
        weight *= 0.5f;
    }
    return total > 0 ? sum / total : 0;
}

glm::vec2 Noise::Cells(glm::vec2 p, int period) const {
    const int cx = static_cast<int>(std::floor(p.x));
    const int cy = static_cast<int>(std::floor(p.y));
    float nearest = 10;
    float second = 10;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            const float jx = Hash(Wrap(x, period) * 2 + 1, Wrap(y, period));
            const float jy = Hash(Wrap(x, period), Wrap(y, period) * 2 + 1);
            // Only the hash inputs are wrapped. The point keeps its unwrapped cell, so distances
            // stay right across the seam.
            const glm::vec2 point(static_cast<float>(x) + 0.1f + 0.8f * jx,
                                  static_cast<float>(y) + 0.1f + 0.8f * jy);
            const float d = glm::distance(p, point);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {nearest, second};
}

}  // namespace levels
