/*
 * Clamps, eases and stores colour values for images of four bytes per pixel.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/vec4.hpp>

#include "tools/atlas/Image.h"

namespace levels {

// Small pixel helpers shared by the texture painters.
struct PixelOps {
    static float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Smoothstep(float e0, float e1, float x) {
        // The edges must differ. Putting e0 above e1 gives a falling ramp: from 1 to 0, x = 0.25
        // makes t 0.75.
        const float t = Saturate((x - e0) / (e1 - e0));
        return t * t * (3.0f - 2.0f * t);
    }
    // Straight-alpha colour in 0..1.
    static void Put(atlas::Image& image, int x, int y, const glm::vec4& c) {
        uint8_t* px = image.Pixel(x, y);
        // Clamping before the conversion keeps out-of-range colours from wrapping around in the
        // byte.
        for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(std::lround(Saturate(c[i]) * 255.0f));
    }
};

}  // namespace levels
