/*
 * Keeps a running average that closes a fixed fraction of the gap to each input.
 */
#include "tools/sounds/synth/OnePole.h"

#include <cmath>
#include <numbers>

#include "tools/sounds/synth/Sound.h"

namespace snd {

OnePole::OnePole(bool isHighpass, double hz) : highpass(isHighpass) {
    SetCutoff(hz);
}

OnePole OnePole::Lowpass(double hz) {
    return OnePole(false, hz);
}

OnePole OnePole::Highpass(double hz) {
    return OnePole(true, hz);
}

void OnePole::SetCutoff(double hz) {
    // The fraction closed per sample: 12 Hz gives about 0.0017.
    coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / Sound::SampleRate);
}

float OnePole::Process(float x) {
    state += coefficient * (x - state);
    // The highpass is what the average leaves behind, input minus state.
    return static_cast<float>(highpass ? x - state : state);
}

}  // namespace snd
