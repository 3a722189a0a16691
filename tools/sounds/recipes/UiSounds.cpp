/*
 * Synthesizes two interface sounds sample by sample from oscillators and decay curves. The button
 * is one short loop with a noise tick mixed in, while the warning places two enveloped beeps on a
 * timeline and passes them through an echo.
 */
#include "tools/sounds/recipes/UiSounds.h"

#include "tools/sounds/recipes/Instruments.h"
#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/Echo.h"
#include "tools/sounds/synth/Oscillator.h"

namespace snd {

namespace {

Sound Beep(double hz, double gate) {
    const Adsr envelope(0.004, 0.03, 0.8f, 0.04);
    // Covers the release as well as the held part: a gate of 0.13 s gives 0.17 s.
    Sound out(envelope.Length(gate));
    Oscillator square(Wave::Square);
    Oscillator triangle(Wave::Triangle);
    Biquad soften(BiquadType::Lowpass, 4500.0, 0.7);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const float raw = 0.4f * square.Next(hz) + 0.6f * triangle.Next(hz);
        out[i] = envelope.At(Sound::TimeOf(i), gate) * soften.Process(raw);
    }
    return out;
}

}  // namespace

Sound MakeButton() {
    Noise noise(101);
    Sound out(0.09);
    Oscillator pop(Wave::Sine);
    Oscillator body(Wave::Triangle);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        // The pitch drops from 1400 to 520 Hz within 25 ms and then holds while the level keeps
        // decaying.
        out[i] = ExpDecay(t, 0.018) * pop.Next(Glide(1400.0, 520.0, t, 0.025)) +
                 0.3f * ExpDecay(t, 0.012) * body.Next(260.0);
    }
    out.MixIn(NoiseHit(noise, 0.012, BiquadType::Highpass, 3000.0, 0.7, 0.002), 0.0, 0.5f);
    return out;
}

Sound MakeWarning() {
    Sound dry(0.9);
    dry.MixIn(Beep(880.0, 0.13), 0.0);
    // The first beep ends at 0.17 s, leaving a 20 ms gap. This one ends at 0.43 s, and the rest of
    // the 0.9 s holds the echoes.
    dry.MixIn(Beep(659.3, 0.2), 0.19);
    Echo room(0.09, 0.25f, 0.25f);
    for (std::size_t i = 0; i < dry.Length(); ++i) dry[i] = room.Process(dry[i]);
    return dry;
}

}  // namespace snd
