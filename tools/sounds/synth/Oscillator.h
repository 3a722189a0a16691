#pragma once

namespace snd {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator. The frequency is given per sample, so glides and vibrato
// are just a changing argument. Saw and square are band-limited (polyBLEP) so high notes do
// not alias into whistles.
class Oscillator {
  public:
    explicit Oscillator(Wave shape, double startPhase = 0.0);

    float Next(double hz);

  private:
    Wave wave;
    double phase;
};

}  // namespace snd
