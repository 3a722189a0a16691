#pragma once

namespace snd {

enum class BiquadType { Lowpass, Highpass, Bandpass, Peaking };

// A second-order filter after the well-known audio-EQ cookbook formulas. Set may be called
// every sample to sweep the filter (whooshes, wah); the state carries over so the sweep is smooth.
class Biquad {
  public:
    Biquad(BiquadType filterType, double hz, double q, double gainDb = 0.0);

    void Set(double hz, double q, double gainDb = 0.0);
    float Process(float x);

  private:
    BiquadType type;
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
};

}  // namespace snd
