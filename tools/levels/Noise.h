#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace levels {

// Seeded lattice noise for the baked textures (grain, grime, foam). Periodic variants repeat
// every `period` lattice cells, so a texture made from them tiles without a seam.
class Noise {
  public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // Smooth value noise in [0, 1].
    float Value(glm::vec2 p, int period = 0) const;
    // Sum of `octaves` layers of value noise, each twice as fine and half as strong; [0, 1].
    float Fractal(glm::vec2 p, int octaves, int period = 0) const;
    // Distance to the nearest and second-nearest jittered cell point (cellular noise).
    glm::vec2 Cells(glm::vec2 p, int period = 0) const;
    // A hash of a lattice point in [0, 1).
    float Hash(int x, int y) const;

  private:
    uint32_t seed_;
};

}  // namespace levels
