#pragma once

#include <cstddef>
#include <vector>

#include "tools/sounds/synth/Sound.h"

namespace snd {

// A small Schroeder reverb (parallel damped combs into series all-passes): enough room to
// make chimes and jingles bloom without smearing them.
class Reverb {
  public:
    Reverb(float roomSize, float damping, float wetGain);

    float Process(float x);
    // The dry sound with tailSeconds of ringing appended.
    Sound Apply(const Sound& dry, double tailSeconds);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t position = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t position = 0;
    };

    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    float feedback;
    float damp;
    float wet;
};

}  // namespace snd
