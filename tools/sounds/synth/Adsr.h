#pragma once

namespace snd {

// Attack, decay, sustain, release, evaluated at a time rather than stepped, so a note's
// envelope can be read anywhere in its life.
class Adsr {
  public:
    Adsr(double attackSeconds, double decaySeconds, float sustainLevel, double releaseSeconds);

    // Level at time t of a note whose key is held for gate seconds, then released.
    float At(double t, double gate) const;
    double Length(double gate) const { return gate + release; }

  private:
    float Held(double t) const;

    double attack;
    double decay;
    float sustain;
    double release;
};

}  // namespace snd
