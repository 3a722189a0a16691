#include "tools/sounds/recipes/MusicSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/sounds/recipes/Instruments.h"
#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/LoopTimeline.h"
#include "tools/sounds/synth/Mastering.h"
#include "tools/sounds/synth/OnePole.h"
#include "tools/sounds/synth/Oscillator.h"
#include "tools/sounds/synth/Reverb.h"

namespace snd {

namespace {

// One bar's harmony: the bass note and three pad notes (MIDI numbers).
struct Chord {
    double bass;
    std::array<double, 3> pad;
};

// Detuned saws and a triangle through a dark lowpass that breathes slowly: a warm bed that
// never pulls the ear away from the squeaks of the tools.
Sound Pad(double hz, double gate) {
    const Adsr envelope(0.9, 0.6, 0.8f, 1.4);
    Sound out(envelope.Length(gate));
    std::array<Oscillator, 3> saws{Oscillator(Wave::Saw, 0.0), Oscillator(Wave::Saw, 0.31),
                                   Oscillator(Wave::Saw, 0.67)};
    constexpr std::array<double, 3> Detune{1.0, 1.0035, 0.9968};
    Oscillator body(Wave::Triangle, 0.2);
    Biquad dark(BiquadType::Lowpass, 900.0, 0.6);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        float raw = 0.0f;
        for (std::size_t k = 0; k < saws.size(); ++k) raw += saws[k].Next(hz * Detune[k]);
        raw = 0.25f * raw + 0.5f * body.Next(hz);
        dark.Set(700.0 + 350.0 * std::sin(2.0 * std::numbers::pi * 0.11 * t), 0.6);
        out[i] = envelope.At(t, gate) * dark.Process(raw);
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

// A round bass: sine with a little triangle for pitch definition on small speakers.
Sound Bass(double hz, double gate) {
    const Adsr envelope(0.01, 0.3, 0.6f, 0.25);
    Sound out(envelope.Length(gate));
    Oscillator sine(Wave::Sine);
    Oscillator edge(Wave::Triangle);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        out[i] = envelope.At(t, gate) * (0.8f * sine.Next(hz) + 0.25f * edge.Next(hz * 2.0));
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

// A brushed shaker grain: a short hiss with a soft attack.
Sound Shaker(Noise& noise, float brightness) {
    Sound out(0.09);
    Biquad air(BiquadType::Highpass, 5000.0 + 3000.0 * brightness, 0.7);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        const float shape = static_cast<float>(std::fmin(1.0, t / 0.012)) * ExpDecay(t, 0.025);
        out[i] = shape * air.Process(noise.White());
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

// A snap on the back beat: a short band of noise with a knock under it.
Sound Snap(Noise& noise) {
    Sound out = NoiseHit(noise, 0.18, BiquadType::Bandpass, 1700.0, 1.2, 0.035);
    out.MixIn(Knock(noise, 420.0, 6.0, 0.08), 0.0, 0.4f);
    return out;
}

// Picks a tune from the pentatonic scale: steps of at most two scale degrees, landing on a chord
// note at the strong beats, so a few lines of rules make a line that sings.
class TuneWriter {
  public:
    TuneWriter(std::vector<double> scale, std::uint64_t seed) : notes(std::move(scale)), noise(seed) {}

    double Next(const std::array<double, 3>& chord, bool strongBeat) {
        index = std::clamp(index + noise.Int(-2, 3), 0, static_cast<int>(notes.size()) - 1);
        if (strongBeat) {
            int best = index;
            double bestDistance = 1e9;
            for (int k = 0; k < static_cast<int>(notes.size()); ++k) {
                if (!IsChordNote(notes[static_cast<std::size_t>(k)], chord)) continue;
                const double distance = std::fabs(static_cast<double>(k - index));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
            index = best;
        }
        return notes[static_cast<std::size_t>(index)];
    }

  private:
    static bool IsChordNote(double midi, const std::array<double, 3>& chord) {
        return std::any_of(chord.begin(), chord.end(),
                           [&](double c) { return std::fmod(std::fabs(midi - c), 12.0) < 0.01; });
    }

    std::vector<double> notes;
    Noise noise;
    int index = 4;
};

// Struck voices stop while still faintly ringing; under a quiet mix that cut is a tick on every
// note, so the loops let them die away over a longer fade.
Sound LetRing(Sound voice) {
    FadeEdges(voice, 0.0, std::fmin(0.25, voice.Duration() / 3.0));
    return voice;
}

// A note of a tune: when (beats from the bar's start) and how long (beats).
struct Step {
    double beat;
    double length;
    bool strong;
};

// The finish every loop gets: the room, then a gentle top cut so no bright edge pokes out.
Sound Finish(LoopTimeline& mix, float roomSize, float wet) {
    Reverb room(roomSize, 0.5f, wet);
    mix.ApplyReverb(room);
    Sound out = mix.Result();
    OnePole soften = OnePole::Lowpass(9000.0);
    // Two passes, so the filter's state at the start is the one the end leaves behind.
    for (std::size_t i = 0; i < out.Length(); ++i) soften.Process(out[i]);
    for (std::size_t i = 0; i < out.Length(); ++i) out[i] = soften.Process(out[i]);
    return out;
}

}  // namespace

Sound MakeLevelMusic() {
    constexpr double Beat = 60.0 / 75.0;
    constexpr double Bar = 4.0 * Beat;
    constexpr int Bars = 16;
    // F, Dm, Bb, C, F, Am, Bb, C: twice.
    const std::array<Chord, 8> progression{
        Chord{41, {57, 60, 65}}, Chord{38, {57, 62, 65}}, Chord{46, {58, 62, 65}}, Chord{48, {55, 60, 64}},
        Chord{41, {57, 60, 65}}, Chord{45, {57, 60, 64}}, Chord{46, {58, 62, 65}}, Chord{48, {55, 60, 64}},
    };
    Noise noise(901);
    LoopTimeline mix(Bars * Bar);
    TuneWriter tune({65, 67, 69, 72, 74, 77, 79, 81}, 902);
    constexpr std::array<int, 8> ArpOrder{0, 1, 2, 1, 3, 1, 2, 1};
    const std::array<Step, 5> tuneRhythm{Step{0, 1.5, true}, Step{1.5, 0.5, false}, Step{2, 1, true},
                                         Step{3, 0.5, false}, Step{3.5, 0.5, false}};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = progression[static_cast<std::size_t>(bar % 8)];
        const double at = bar * Bar;
        for (double note : chord.pad) mix.Place(Pad(NoteHz(note), Bar - 0.1), at, 0.16f);
        mix.Place(Bass(NoteHz(chord.bass), 1.5 * Beat), at, 0.45f);
        mix.Place(Bass(NoteHz(chord.bass + 7), 0.9 * Beat), at + 2.5 * Beat, 0.3f);
        const std::array<double, 4> arp{chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12,
                                        chord.pad[1] + 24};
        for (int k = 0; k < 8; ++k) {
            const float accent = k % 2 == 0 ? 1.0f : 0.7f;
            mix.Place(LetRing(Mallet(
                          NoteHz(arp[static_cast<std::size_t>(ArpOrder[static_cast<std::size_t>(k)])]), 1.0)),
                      at + 0.5 * Beat * k, 0.16f * accent);
        }
        for (int k = 0; k < 8; ++k) mix.Place(Shaker(noise, 0.2f), at + 0.5 * Beat * k + 0.25 * Beat, 0.035f);
        // The bell tune sings in the second half and answers softly in the first.
        const bool sings = bar >= 8;
        for (const Step& step : tuneRhythm) {
            if (!sings && !step.strong) continue;
            if (!sings && bar % 2 == 1) continue;
            const double midi = tune.Next(chord.pad, step.strong);
            mix.Place(LetRing(Bell(NoteHz(midi), 0.8 + step.length * Beat, 0.35f)), at + step.beat * Beat,
                      sings ? 0.2f : 0.1f);
        }
    }
    return Finish(mix, 0.75f, 0.45f);
}

Sound MakeHomeMusic() {
    constexpr double Beat = 60.0 / 96.0;
    constexpr double Bar = 4.0 * Beat;
    constexpr int Bars = 24;
    // C, G, Am, F, C, G, F, G.
    const std::array<Chord, 8> progression{
        Chord{36, {60, 64, 67}}, Chord{43, {59, 62, 67}}, Chord{45, {60, 64, 69}}, Chord{41, {60, 65, 69}},
        Chord{36, {60, 64, 67}}, Chord{43, {59, 62, 67}}, Chord{41, {60, 65, 69}}, Chord{43, {59, 62, 67}},
    };
    Noise noise(911);
    LoopTimeline mix(Bars * Bar);
    TuneWriter tune({67, 69, 72, 74, 76, 79, 81, 84}, 912);
    constexpr std::array<int, 8> ArpOrder{0, 2, 1, 3, 0, 2, 1, 2};
    const std::array<Step, 6> tuneRhythm{Step{0, 0.75, true}, Step{0.75, 0.25, false},
                                         Step{1, 0.5, false}, Step{1.5, 0.5, false},
                                         Step{2, 1.5, true},  Step{3.5, 0.5, false}};
    const Adsr leadEnvelope(0.01, 0.15, 0.6f, 0.12);
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = progression[static_cast<std::size_t>(bar % 8)];
        const double at = bar * Bar;
        for (double note : chord.pad) mix.Place(Pad(NoteHz(note + 12), Bar - 0.1), at, 0.08f);
        // A bouncing bass: root, octave, root, fifth.
        const std::array<double, 4> walk{chord.bass, chord.bass + 12, chord.bass, chord.bass + 7};
        for (int k = 0; k < 4; ++k) {
            mix.Place(Bass(NoteHz(walk[static_cast<std::size_t>(k)]), 0.6 * Beat), at + k * Beat, 0.38f);
        }
        const std::array<double, 4> arp{chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12,
                                        chord.pad[0] + 24};
        for (int k = 0; k < 8; ++k) {
            const float accent = k % 2 == 0 ? 1.0f : 0.65f;
            mix.Place(LetRing(Mallet(
                          NoteHz(arp[static_cast<std::size_t>(ArpOrder[static_cast<std::size_t>(k)])]), 0.6)),
                      at + 0.5 * Beat * k, 0.2f * accent);
        }
        // The beat: a soft kick on one and three, a snap on two and four, shaker eighths.
        mix.Place(Thump(110.0, 48.0, 0.35), at, 0.4f);
        mix.Place(Thump(110.0, 48.0, 0.35), at + 2 * Beat, 0.32f);
        mix.Place(Snap(noise), at + Beat, 0.12f);
        mix.Place(Snap(noise), at + 3 * Beat, 0.12f);
        for (int k = 0; k < 8; ++k) {
            mix.Place(Shaker(noise, 0.6f), at + 0.5 * Beat * k, k % 2 == 0 ? 0.03f : 0.05f);
        }
        // The lead joins after eight bars; the last eight bars lift it with bell sparkles.
        if (bar < 8) continue;
        for (const Step& step : tuneRhythm) {
            const double midi = tune.Next(chord.pad, step.strong);
            mix.Place(Lead(NoteHz(midi), step.length * Beat * 0.9, leadEnvelope), at + step.beat * Beat,
                      0.14f);
            if (bar >= 16 && step.strong)
                mix.Place(LetRing(Bell(NoteHz(midi + 12), 0.9, 0.4f)), at + step.beat * Beat, 0.07f);
        }
    }
    return Finish(mix, 0.55f, 0.3f);
}

}  // namespace snd
