#pragma once

#include <cmath>

namespace snd {

// Exponential decay with time constant tau: the natural fade of anything struck.
inline float ExpDecay(double t, double tau) {
    return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

// A pitch sweep from one frequency to another over duration seconds, even in musical
// intervals (exponential), holding the end value afterwards.
inline double Glide(double fromHz, double toHz, double t, double duration) {
    const double u = duration <= 0.0 ? 1.0 : std::fmin(std::fmax(t / duration, 0.0), 1.0);
    return fromHz * std::pow(toHz / fromHz, u);
}

// Frequency of a MIDI note number (69 is the A at 440 Hz).
inline double NoteHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace snd
