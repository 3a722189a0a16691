#pragma once

namespace snd {

// The cheapest smoothing filter: 6 dB per octave. Used for gentle tone shaping, for smoothing
// random control signals and as the DC blocker.
class OnePole {
  public:
    static OnePole Lowpass(double hz);
    static OnePole Highpass(double hz);

    void SetCutoff(double hz);
    float Process(float x);

  private:
    OnePole(bool isHighpass, double hz);

    bool highpass;
    double coefficient = 0.0;
    double state = 0.0;
};

}  // namespace snd
