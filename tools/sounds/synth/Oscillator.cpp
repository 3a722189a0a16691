/*
 * Generates one waveform sample per call from a phase in [0, 1), then advances that phase by the
 * frequency over the sample rate. Saw and square get a correction near their jumps.
 */
#include "tools/sounds/synth/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/sounds/synth/Sound.h"

namespace snd {

namespace {

// Smooths the step of a naive waveform over one sample either side of the jump.
double PolyBlep(double t, double dt) {
    // Just after the jump the result climbs from -1 to 0; just before it, from 0 to 1. A saw at
    // phase 0 thus gives -1 + 1 = 0, the middle of its step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Wraps any start into [0, 1): -0.25 becomes 0.75.
Oscillator::Oscillator(Wave shape, double startPhase)
    : wave(shape), phase(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(double hz) {
    const double dt = std::fabs(hz) / Sound::SampleRate;
    double value = 0.0;
    switch (wave) {
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase);
            break;
        case Wave::Triangle:
            value = 4.0 * std::fabs(phase - 0.5) - 1.0;
            break;
        case Wave::Saw:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Square: {
            // Moves the falling edge at 0.5 to 0, where PolyBlep expects a jump; it is subtracted
            // because the step goes down.
            const double shifted = phase + 0.5 - std::floor(phase + 0.5);
            value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
            break;
        }
    }
    phase += dt;
    phase -= std::floor(phase);
    return static_cast<float>(value);
}

}  // namespace snd
