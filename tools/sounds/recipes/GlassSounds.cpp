#include "tools/sounds/recipes/GlassSounds.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "tools/sounds/synth/Biquad.h"
#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/Noise.h"
#include "tools/sounds/synth/OnePole.h"
#include "tools/sounds/synth/Oscillator.h"

namespace snd {

namespace {

// One grab of rubber or cloth on glass: the pitch of the stick-slip glides from one value to
// another; chatter, when above zero, is how many times a second the grip lets go.
struct Stroke {
    double start;
    double length;
    double fromHz;
    double toHz;
    float level;
    double chatterHz;
};

float StrokeEnvelope(double u) {
    if (u <= 0.0 || u >= 1.0) return 0.0f;
    const double attack = std::fmin(1.0, u / 0.08);
    const double release = std::fmin(1.0, (1.0 - u) / 0.2);
    return static_cast<float>(attack * release);
}

// A squeak is a stick-slip tone: a buzzy wave whose period jitters, coloured by the ringing of
// the pane, with a bed of rubbing noise under it.
Sound Squeaks(Noise& noise, double seconds, std::span<const Stroke> strokes, float rubLevel) {
    Sound out(seconds);
    Biquad pane(BiquadType::Peaking, 2600.0, 2.0, 8.0);
    Biquad lowCut(BiquadType::Highpass, 400.0, 0.7);
    Biquad highCut(BiquadType::Lowpass, 7000.0, 0.7);
    Biquad cloth(BiquadType::Bandpass, 1800.0, 0.7);
    OnePole jitter = OnePole::Lowpass(300.0);
    OnePole flicker = OnePole::Lowpass(30.0);
    for (const Stroke& stroke : strokes) {
        Oscillator saw(Wave::Saw, noise.Range(0.0f, 1.0f));
        Oscillator square(Wave::Square, noise.Range(0.0f, 1.0f));
        const std::size_t first = Sound::SampleOf(stroke.start);
        const std::size_t count = Sound::SampleOf(stroke.length);
        for (std::size_t i = 0; i < count && first + i < out.Length(); ++i) {
            const double t = Sound::TimeOf(i);
            const double u = t / stroke.length;
            // The pitch bends through the stroke as the pressure rises then eases off.
            const double bend = 1.0 + 0.08 * std::sin(std::numbers::pi * u);
            const double hz = Glide(stroke.fromHz, stroke.toHz, t, stroke.length) * bend *
                              (1.0 + 0.25 * jitter.Process(noise.White()));
            float grip = 0.75f + 6.0f * flicker.Process(noise.White());
            if (stroke.chatterHz > 0.0) {
                const double wave = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * stroke.chatterHz * t);
                grip *= static_cast<float>(0.2 + 0.8 * std::pow(wave, 3.0));
            }
            const float tone = 0.6f * saw.Next(hz) + 0.4f * square.Next(hz);
            out[first + i] += stroke.level * StrokeEnvelope(u) * grip * tone;
        }
    }
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        float rub = 0.0f;
        for (const Stroke& stroke : strokes) rub += StrokeEnvelope((t - stroke.start) / stroke.length);
        const float colour = highCut.Process(pane.Process(lowCut.Process(out[i])));
        out[i] = colour + rubLevel * std::fmin(rub, 1.0f) * cloth.Process(noise.Pink());
    }
    return out;
}

}  // namespace

Sound MakeCleanGlass1() {
    Noise noise(1101);
    constexpr std::array<Stroke, 2> Strokes{
        {{0.0, 0.55, 900.0, 1250.0, 1.0f, 0.0}, {0.65, 0.6, 1150.0, 800.0, 0.85f, 0.0}}};
    return Squeaks(noise, 1.3, Strokes, 0.5f);
}

Sound MakeCleanGlass2() {
    Noise noise(1102);
    constexpr std::array<Stroke, 1> Strokes{{{0.05, 1.25, 700.0, 560.0, 1.0f, 14.0}}};
    return Squeaks(noise, 1.35, Strokes, 0.4f);
}

Sound MakeCleanGlass3() {
    Noise noise(1103);
    constexpr std::array<Stroke, 3> Strokes{{{0.0, 0.2, 1500.0, 1900.0, 0.8f, 0.0},
                                             {0.3, 0.2, 1700.0, 1400.0, 0.7f, 0.0},
                                             {0.62, 0.23, 1600.0, 2000.0, 0.8f, 0.0}}};
    return Squeaks(noise, 0.95, Strokes, 0.9f);
}

}  // namespace snd
