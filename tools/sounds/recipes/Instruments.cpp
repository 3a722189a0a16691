/*
 * Builds the dry voices that recipes mix together, each rendered into a fresh Sound from time 0.
 * Tonal voices add up oscillators under decays or an envelope, while the noisy ones pass random
 * samples through a filter. Struck voices fade in their last milliseconds through Ended; Lead and
 * Brass rely on their envelope to close the note instead. Voices that take a Noise advance the
 * caller's generator, so their length and order affect whatever is drawn next.
 */
#include "tools/sounds/recipes/Instruments.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/Mastering.h"
#include "tools/sounds/synth/Oscillator.h"

namespace snd {

namespace {

// Partials above this are skipped. The loops stop at the first one that is too high, so the ratio
// tables must stay in ascending order.
constexpr double AudibleTopHz = 18000.0;

// Short enough for the briefest voice here: the 10 ms click in Tink keeps its first 6 ms
// untouched.
constexpr double VoiceFadeSeconds = 0.004;

// Linear ramp from 0 to 1 that keeps an oscillator from starting with a jump. The comparison comes
// first, so a ramp of zero seconds gives 1 without dividing.
float Attack(double t, double seconds) {
    return t >= seconds ? 1.0f : static_cast<float>(t / seconds);
}

// Decays are cut at the voice's length while still faintly ringing; without a fade that cut
// is a click in the middle of the mix.
Sound Ended(Sound voice) {
    // Only the tail is faded; the zero leaves the onset as sharp as the voice made it.
    FadeEdges(voice, 0.0, VoiceFadeSeconds);
    return voice;
}

}  // namespace

Sound Bell(double hz, double seconds, float brightness) {
    constexpr std::array<double, 5> Ratios{1.0, 2.0, 2.76, 4.07, 5.40};
    constexpr std::array<float, 5> Levels{1.0f, 0.6f, 0.45f, 0.3f, 0.2f};
    Sound out(seconds);
    for (std::size_t k = 0; k < Ratios.size(); ++k) {
        const double partialHz = hz * Ratios[k];
        if (partialHz > AudibleTopHz) break;
        // Brightness scales the overtones alone, so the fundamental keeps its full level even at
        // brightness 0.
        const float level = k == 0 ? 1.0f : Levels[k] * brightness;
        // Decay times follow the length of the bell: for 1 s the fundamental gets 0.3 s and the
        // fifth partial about 0.08 s.
        const double tau = seconds * 0.3 / (1.0 + 0.7 * static_cast<double>(k));
        Oscillator osc(Wave::Sine, 0.13 * static_cast<double>(k));
        for (std::size_t i = 0; i < out.Length(); ++i) {
            const double t = Sound::TimeOf(i);
            out[i] += level * ExpDecay(t, tau) * Attack(t, 0.0015) * osc.Next(partialHz);
        }
    }
    return Ended(std::move(out));
}

Sound Tink(Noise& noise, double hz) {
    constexpr std::array<double, 5> Ratios{1.0, 1.58, 2.23, 2.89, 3.61};
    Sound out(0.16);
    for (std::size_t k = 0; k < Ratios.size(); ++k) {
        // Each partial is detuned by up to one percent, so repeated tinks differ. A high hz ends
        // the loop sooner and therefore takes fewer values from the shared noise.
        const double partialHz = hz * Ratios[k] * noise.Range(0.99f, 1.01f);
        if (partialHz > AudibleTopHz) break;
        const float level = 1.0f / (1.0f + 0.6f * static_cast<float>(k));
        const double tau = noise.Range(0.015f, 0.04f);
        Oscillator osc(Wave::Sine, noise.Range(0.0f, 1.0f));
        for (std::size_t i = 0; i < out.Length(); ++i) {
            const double t = Sound::TimeOf(i);
            out[i] += level * ExpDecay(t, tau) * Attack(t, 0.0005) * osc.Next(partialHz);
        }
    }
    out.MixIn(NoiseHit(noise, 0.01, BiquadType::Highpass, 5000.0, 0.7, 0.0015), 0.0, 0.5f);
    return Ended(std::move(out));
}

Sound Mallet(double hz, double seconds) {
    constexpr std::array<double, 3> Ratios{1.0, 3.93, 9.2};
    constexpr std::array<float, 3> Levels{1.0f, 0.35f, 0.12f};
    // Just the fundamental stretches with the note; the overtones keep fixed short decays, so the
    // strike sounds alike on long and short bars.
    const std::array<double, 3> taus{seconds * 0.35, 0.05, 0.015};
    Sound out(seconds);
    for (std::size_t k = 0; k < Ratios.size(); ++k) {
        if (hz * Ratios[k] > AudibleTopHz) break;
        Oscillator osc(Wave::Sine);
        for (std::size_t i = 0; i < out.Length(); ++i) {
            const double t = Sound::TimeOf(i);
            out[i] += Levels[k] * ExpDecay(t, taus[k]) * Attack(t, 0.002) * osc.Next(hz * Ratios[k]);
        }
    }
    return Ended(std::move(out));
}

// The gate is the time the note is held; the returned sound lasts as long as the envelope needs
// for it.
Sound Lead(double hz, double gate, const Adsr& envelope) {
    Sound out(envelope.Length(gate));
    Oscillator square(Wave::Square);
    Oscillator triangle(Wave::Triangle);
    Biquad warm(BiquadType::Lowpass, 3800.0, 0.7);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        // Vibrato is absent for the first 0.15 s, then grows to 0.6 percent by 0.45 s; at 0.3 s it
        // is at half depth.
        const double vibrato = 1.0 + 0.006 * std::fmin(1.0, std::fmax(0.0, (t - 0.15) / 0.3)) *
                                         std::sin(2.0 * std::numbers::pi * 5.5 * t);
        const double f = hz * vibrato;
        const float raw = 0.35f * square.Next(f) + 0.65f * triangle.Next(f);
        out[i] = envelope.At(t, gate) * warm.Process(raw);
    }
    return out;
}

Sound Brass(double fromHz, double toHz, double seconds, double vibratoDepth) {
    const Adsr envelope(0.04, 0.12, 0.7f, 0.08);
    // The gate closes one release time before the end, so the release fits within the requested
    // length: 0.36 s is held for 0.28 s. The length must exceed 0.08 s.
    const double gate = seconds - 0.08;
    Sound out(seconds);
    Oscillator saw(Wave::Saw);
    Oscillator body(Wave::Triangle);
    Biquad mute(BiquadType::Lowpass, 300.0, 1.4);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        const float level = envelope.At(t, gate);
        const double vibrato =
            1.0 + vibratoDepth * std::fmin(1.0, t / 0.3) * std::sin(2.0 * std::numbers::pi * 5.0 * t);
        const double f = Glide(fromHz, toHz, t, seconds) * vibrato;
        // The cutoff follows loudness, from 250 Hz at silence to 2250 Hz at full level and 1650 Hz
        // at the sustain of 0.7. The triangle bypasses this filter, keeping some body while it is
        // nearly closed.
        mute.Set(250.0 + 2000.0 * level, 1.4);
        out[i] = level * (mute.Process(saw.Next(f)) + 0.3f * body.Next(f));
    }
    return out;
}

Sound Thump(double fromHz, double toHz, double seconds) {
    Sound out(seconds);
    Oscillator osc(Wave::Sine);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        // The pitch finishes falling at half the length, and the decay spans four time constants,
        // leaving about 2 percent for the closing fade.
        out[i] =
            ExpDecay(t, seconds / 4.0) * Attack(t, 0.001) * osc.Next(Glide(fromHz, toHz, t, seconds * 0.5));
    }
    return Ended(std::move(out));
}

Sound NoiseHit(Noise& noise, double seconds, BiquadType type, double hz, double q, double tau) {
    Sound out(seconds);
    Biquad filter(type, hz, q);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        // The decay is applied after the filter, so the filter's own ringing dies away with the
        // noise.
        out[i] = ExpDecay(Sound::TimeOf(i), tau) * filter.Process(noise.White());
    }
    return Ended(std::move(out));
}

Sound Knock(Noise& noise, double hz, double q, double seconds) {
    Sound out(seconds);
    Biquad resonance(BiquadType::Bandpass, hz, q);
    const std::size_t strike = Sound::SampleOf(0.002);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        // One full impulse, then weaker noise up to 2 ms, then silence; everything heard later is
        // the resonance ringing on, longer for a higher q.
        const float excite = i == 0 ? 1.0f : (i < strike ? 0.4f * noise.White() : 0.0f);
        // The gain grows with q, 10 at a q of 20 and 6 at 12, so changing q alters the level as
        // well as the ring.
        out[i] = resonance.Process(excite) * static_cast<float>(q) * 0.5f;
    }
    return Ended(std::move(out));
}

Sound Sparkle(Noise& noise, double seconds, int count, double lowHz, double highHz) {
    // A glint may start right at the end of the span and last up to 0.3 s, hence the extra room.
    Sound out(seconds + 0.3);
    for (int k = 0; k < count; ++k) {
        const double at = seconds * noise.Range(0.0f, 1.0f);
        // Spreads pitches evenly by musical interval, not by hertz: between 3000 and 9000 a draw
        // of 0.5 gives about 5196. Both limits must be above zero.
        const double hz = lowHz * std::pow(highHz / lowHz, noise.Range(0.0f, 1.0f));
        const float level = noise.Range(0.4f, 1.0f) * static_cast<float>(1.0 - 0.6 * at / seconds);
        out.MixIn(Bell(hz, noise.Range(0.12f, 0.3f), 0.3f), at, level);
    }
    return out;
}

}  // namespace snd
