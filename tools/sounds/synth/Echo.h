#pragma once

#include <cstddef>
#include <vector>

namespace snd {

// A feedback delay: distinct repeats that fade, for a cartoon sense of space.
class Echo {
  public:
    Echo(double delaySeconds, float feedbackGain, float wetGain);

    float Process(float x);

  private:
    std::vector<float> line;
    std::size_t position = 0;
    float feedback;
    float wet;
};

}  // namespace snd
