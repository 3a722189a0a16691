/*
 * Computes a note's level directly from the time and the gate length, keeping no running state.
 */
#include "tools/sounds/synth/Adsr.h"

#include <algorithm>

namespace snd {

// The 0.1 ms minimum keeps the divisions by stage length away from zero.
Adsr::Adsr(double attackSeconds, double decaySeconds, float sustainLevel, double releaseSeconds)
    : attack(std::max(attackSeconds, 1e-4)),
      decay(std::max(decaySeconds, 1e-4)),
      sustain(sustainLevel),
      release(std::max(releaseSeconds, 1e-4)) {}

float Adsr::Held(double t) const {
    if (t < attack) return static_cast<float>(t / attack);
    if (t < attack + decay) return static_cast<float>(1.0 - (1.0 - sustain) * (t - attack) / decay);
    return sustain;
}

// The release falls from the level reached at the gate, so a key let go halfway through the attack
// fades from 0.5 without a jump.
float Adsr::At(double t, double gate) const {
    if (t < 0.0) return 0.0f;
    if (t < gate) return Held(t);
    const double left = 1.0 - (t - gate) / release;
    return left <= 0.0 ? 0.0f : Held(gate) * static_cast<float>(left);
}

}  // namespace snd
