/*
 * Synthesises the spray, rubbish and breaking-wood effects, each function starting from its own
 * Noise with a fixed seed. The spray and the scrape are shaped sample by sample through filters;
 * the others are put together by mixing short voices at chosen times and levels. Within a function
 * one Noise feeds all the parts in turn, so adding, removing or lengthening a part shifts the
 * random values of those after it.
 */
#include "tools/sounds/recipes/CleaningSounds.h"

#include <cmath>

#include "tools/sounds/recipes/Instruments.h"
#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/Mastering.h"
#include "tools/sounds/synth/OnePole.h"

namespace snd {

namespace {

constexpr double SprayLoopSeconds = 2.0;
constexpr double SprayCrossfadeSeconds = 0.3;
// Filters start from rest; the first moments are not yet the steady hiss.
constexpr double SprayWarmUpSeconds = 0.1;

}  // namespace

Sound MakeSpray() {
    Noise noise(801);
    // The loop needs extra material at both ends: 0.1 s to throw away and 0.3 s to crossfade, so
    // 2.4 s are rendered for a 2.0 s loop.
    const double seconds = SprayWarmUpSeconds + SprayLoopSeconds + SprayCrossfadeSeconds;
    Sound raw(seconds);
    Biquad low(BiquadType::Highpass, 1500.0, 0.7);
    Biquad high(BiquadType::Lowpass, 12000.0, 0.7);
    Biquad nozzle(BiquadType::Peaking, 6500.0, 1.0, 5.0);
    Biquad body(BiquadType::Bandpass, 3000.0, 0.8);
    OnePole flutter = OnePole::Lowpass(7.0);
    for (std::size_t i = 0; i < raw.Length(); ++i) {
        const float hiss = nozzle.Process(high.Process(low.Process(noise.White())));
        // Noise held below 7 Hz is very faint, hence the factor of 9 to make the level waver
        // noticeably around 1.
        const float level = 1.0f + 9.0f * flutter.Process(noise.White());
        raw[i] = level * (hiss + 0.3f * body.Process(noise.Pink()));
    }
    // Dropping the warm-up leaves 2.3 s, the loop plus its crossfade, which are the two lengths
    // given to MakeLoop.
    const std::size_t skip = Sound::SampleOf(SprayWarmUpSeconds);
    Sound settled(
        std::vector<float>(raw.Samples().begin() + static_cast<std::ptrdiff_t>(skip), raw.Samples().end()));
    return MakeLoop(settled, SprayLoopSeconds, SprayCrossfadeSeconds);
}

Sound MakeCleanRubbish1() {
    Noise noise(901);
    Sound out(0.45);
    out.MixIn(Thump(95.0, 50.0, 0.3), 0.0);
    out.MixIn(NoiseHit(noise, 0.25, BiquadType::Lowpass, 700.0, 0.7, 0.04), 0.0, 0.6f);
    out.MixIn(NoiseHit(noise, 0.08, BiquadType::Bandpass, 1200.0, 1.0, 0.015), 0.005, 0.4f);
    return out;
}

Sound MakeCleanRubbish2() {
    Noise noise(902);
    constexpr double ScrapeSeconds = 0.2;
    Sound out(0.4);
    Biquad band(BiquadType::Bandpass, 2200.0, 1.5);
    OnePole grain = OnePole::Lowpass(120.0);
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        band.Set(Glide(2200.0, 1200.0, t, ScrapeSeconds), 1.5);
        // The absolute value keeps the roughness at 0.4 or above, so the scrape swells in grains
        // but is never gated to silence by it.
        const float grit = 0.4f + 12.0f * std::fabs(grain.Process(noise.White()));
        // A 10 ms ramp softens the start, at half level by 5 ms, while the decay runs from time 0
        // underneath it.
        const float envelope = std::fmin(1.0f, static_cast<float>(t / 0.01)) * ExpDecay(t, 0.09);
        out[i] = envelope * grit * band.Process(noise.White());
    }
    out.MixIn(Thump(140.0, 80.0, 0.15), 0.15, 0.4f);
    out.MixIn(NoiseHit(noise, 0.1, BiquadType::Lowpass, 1000.0, 0.7, 0.02), 0.15, 0.3f);
    return out;
}

Sound MakeCleanRubbish3() {
    Noise noise(903);
    Sound out(0.5);
    out.MixIn(Thump(120.0, 60.0, 0.25), 0.0, 0.7f);
    out.MixIn(NoiseHit(noise, 0.15, BiquadType::Lowpass, 1200.0, 0.7, 0.025), 0.0, 0.5f);
    for (int k = 0; k < 14; ++k) {
        const double at = noise.Range(0.02f, 0.35f);
        // Later grains are quieter: about 0.48 at 0.02 s, down to 0.1 at 0.35 s. The last one ends
        // by 0.39 s, inside the 0.5 s buffer.
        const float level = 0.5f - 0.4f * static_cast<float>(at / 0.35);
        out.MixIn(NoiseHit(noise, 0.04, BiquadType::Bandpass, noise.Range(1500.0f, 4500.0f), 2.0,
                           noise.Range(0.003f, 0.008f)),
                  at, level);
    }
    return out;
}

Sound MakeWoodBroken() {
    Noise noise(1001);
    Sound out(0.8);
    out.MixIn(NoiseHit(noise, 0.12, BiquadType::Bandpass, 1100.0, 1.2, 0.018), 0.0);
    out.MixIn(NoiseHit(noise, 0.04, BiquadType::Highpass, 2500.0, 0.7, 0.006), 0.0, 0.6f);
    // Splinters crowd into the first 0.12 s so that they fuse with the snap instead of being heard
    // as separate hits.
    for (int k = 0; k < 6; ++k) {
        out.MixIn(NoiseHit(noise, 0.05, BiquadType::Bandpass, noise.Range(1200.0f, 3500.0f),
                           noise.Range(2.0f, 4.0f), noise.Range(0.004f, 0.01f)),
                  noise.Range(0.01f, 0.12f), noise.Range(0.3f, 0.7f));
    }
    out.MixIn(Knock(noise, 280.0, 20.0, 0.15), 0.0, 0.5f);
    out.MixIn(Knock(noise, 620.0, 16.0, 0.12), 0.003, 0.35f);
    out.MixIn(Thump(110.0, 55.0, 0.25), 0.0, 0.5f);
    // Falling bits wait until 0.25 s, after the splinters are over, and the latest ends by 0.71 s
    // of the 0.8 s.
    for (int k = 0; k < 5; ++k) {
        out.MixIn(Knock(noise, noise.Range(600.0f, 1800.0f), 12.0, 0.06), noise.Range(0.25f, 0.65f),
                  noise.Range(0.15f, 0.3f));
    }
    return out;
}

}  // namespace snd
