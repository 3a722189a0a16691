/*
 * Composes the win, failure and firework sounds by placing voices on a dry timeline and then
 * running the whole mix through one Reverb. The win and failure melodies come from small note
 * tables, while the firework chains a rise, a burst and scattered crackles. Start times are
 * written by hand to line up across layers, so moving one part usually means moving its partners.
 */
#include "tools/sounds/recipes/ResultSounds.h"

#include <array>
#include <cmath>

#include "tools/sounds/recipes/Instruments.h"
#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/Mastering.h"
#include "tools/sounds/synth/Oscillator.h"
#include "tools/sounds/synth/Reverb.h"

namespace snd {

namespace {

// Start and gate are in seconds. The gate is read differently by each melody: Lead adds its
// release after it, whereas Brass takes it as the total length.
struct Note {
    double at;
    double midi;
    double gate;
};

Sound Whoosh(Noise& noise, double seconds) {
    Sound out(seconds);
    Biquad band(BiquadType::Bandpass, 500.0, 2.5);
    Oscillator whistle(Wave::Sine);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        const double u = t / seconds;
        band.Set(Glide(500.0, 3500.0, t, seconds), 2.5);
        // Squaring holds the swell back: halfway through it is only at a quarter of full level. It
        // stops at its loudest, with no fade, so something should strike at that moment.
        const auto rise = static_cast<float>(u * u);
        out[i] =
            rise * (band.Process(noise.White()) + 0.12f * whistle.Next(Glide(900.0, 2200.0, t, seconds)));
    }
    return out;
}

Sound Crackles(Noise& noise, double seconds, int count) {
    // The extra 0.05 s leaves room for a 20 ms crackle that starts at the very end.
    Sound out(seconds + 0.05);
    for (int k = 0; k < count; ++k) {
        // Denser at first, like the burst spreading and burning out.
        const double at = seconds * std::pow(noise.Range(0.0f, 1.0f), 1.6f);
        // The upper limit on loudness drops steadily to a fifth by the end; the span must not be
        // zero, since it divides here.
        const float level = noise.Range(0.3f, 1.0f) * static_cast<float>(1.0 - 0.8 * at / seconds);
        out.MixIn(NoiseHit(noise, 0.02, BiquadType::Bandpass, noise.Range(2000.0f, 6000.0f), 1.2,
                           noise.Range(0.002f, 0.006f)),
                  at, level);
    }
    return out;
}

}  // namespace

Sound MakeLevelWin() {
    Noise noise(601);
    const Adsr envelope(0.005, 0.08, 0.6f, 0.15);
    constexpr std::array<Note, 7> Melody{{{0.0, 79, 0.09},
                                          {0.11, 84, 0.09},
                                          {0.22, 88, 0.09},
                                          {0.33, 91, 0.14},
                                          {0.52, 88, 0.09},
                                          {0.63, 91, 0.09},
                                          {0.78, 96, 0.85}}};
    Sound dry(2.0);
    for (const Note& note : Melody) dry.MixIn(Lead(NoteHz(note.midi), note.gate, envelope), note.at, 0.5f);
    // Doubles the tune an octave lower to give the thin lead a wooden attack.
    for (const Note& note : Melody) dry.MixIn(Mallet(NoteHz(note.midi - 12), 0.5), note.at, 0.3f);
    constexpr std::array<double, 4> Chord{72, 76, 79, 84};
    for (std::size_t k = 0; k < Chord.size(); ++k) {
        // Chord notes enter 15 ms apart, from 0.78 to 0.825 s, a quick strum landing with the last
        // melody note.
        dry.MixIn(Mallet(NoteHz(Chord[k]), 1.2), 0.78 + 0.015 * static_cast<double>(k), 0.35f);
    }
    // The bass moves from G under the climb to C under the landing, which makes the ending feel
    // resolved.
    dry.MixIn(Mallet(NoteHz(43), 0.4), 0.0, 0.5f);
    dry.MixIn(Mallet(NoteHz(48), 1.2), 0.78, 0.6f);
    dry.MixIn(Sparkle(noise, 0.9, 16, 3000.0, 9000.0), 0.8, 0.2f);
    Reverb room(0.5f, 0.35f, 0.35f);
    return room.Apply(dry, 0.4);
}

Sound MakeLevelFailed() {
    constexpr std::array<Note, 3> Falls{{{0.0, 67, 0.36}, {0.42, 66, 0.36}, {0.84, 65, 0.36}}};
    Sound dry(2.3);
    // Equal start and end pitches with zero vibrato keep these three notes flat, each a semitone
    // below the one before, with 60 ms of silence between them.
    for (const Note& note : Falls)
        dry.MixIn(Brass(NoteHz(note.midi), NoteHz(note.midi), note.gate, 0.0), note.at);
    // Only this note bends, sagging 0.8 of a semitone; NoteHz is given a fractional note number
    // for that.
    dry.MixIn(Brass(NoteHz(64), NoteHz(63.2), 1.1, 0.025), 1.26);
    Reverb room(0.4f, 0.5f, 0.25f);
    return room.Apply(dry, 0.4);
}

Sound MakeFirework() {
    Noise noise(701);
    Sound dry(2.4);
    dry.MixIn(Whoosh(noise, 0.7), 0.0, 0.5f);
    // The burst begins exactly where the 0.7 s whoosh peaks and stops, so these times must change
    // together.
    dry.MixIn(Thump(160.0, 45.0, 0.35), 0.7, 1.0f);
    dry.MixIn(NoiseHit(noise, 0.3, BiquadType::Lowpass, 1800.0, 0.7, 0.05), 0.7, 0.8f);
    dry.MixIn(Crackles(noise, 1.4, 70), 0.78, 0.7f);
    Reverb room(0.7f, 0.35f, 0.4f);
    return room.Apply(dry, 0.6);
}

}  // namespace snd
