/*
 * Finishing steps that work on a whole sound: offset removal, peak scaling, tail trimming, edge
 * fades and the cutting of loops. The first four change the sound in place, while MakeLoop returns
 * a new one.
 */
#include "tools/sounds/synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sounds/synth/OnePole.h"

namespace snd {

namespace {

constexpr double DcBlockerHz = 12.0;

}  // namespace

void RemoveDc(Sound& sound) {
    OnePole blocker = OnePole::Highpass(DcBlockerHz);
    for (std::size_t i = 0; i < sound.Length(); ++i) sound[i] = blocker.Process(sound[i]);
    const auto mean = static_cast<float>(sound.Mean());
    for (std::size_t i = 0; i < sound.Length(); ++i) sound[i] -= mean;
}

void Normalize(Sound& sound, float peak) {
    const float current = sound.Peak();
    // Silence has no peak to scale from and is left as it is.
    if (current > 0.0f) sound.Scale(peak / current);
}

void TrimTail(Sound& sound, float thresholdDb) {
    // At -60 dB the floor is 0.001 of the peak. For silence it is 0, and the comparison below then
    // trims the sound to nothing.
    const float floor = sound.Peak() * std::pow(10.0f, thresholdDb / 20.0f);
    std::size_t end = sound.Length();
    while (end > 0 && std::fabs(sound[end - 1]) <= floor) --end;
    std::vector<float> kept(sound.Samples().begin(),
                            sound.Samples().begin() + static_cast<std::ptrdiff_t>(end));
    sound = Sound(std::move(kept));
}

void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = sound.Length();
    // Limited to the length, so a very short sound is faded in full from both sides.
    const std::size_t in = std::min(Sound::SampleOf(fadeInSeconds), n);
    const std::size_t out = std::min(Sound::SampleOf(fadeOutSeconds), n);
    for (std::size_t i = 0; i < in; ++i) {
        sound[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the end, so the last sample is multiplied by exactly 0.
        sound[n - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
    }
}

Sound MakeLoop(const Sound& source, double loopSeconds, double crossfadeSeconds) {
    const std::size_t n = std::min(Sound::SampleOf(loopSeconds), source.Length());
    // The fade can use only what source has beyond n, so a source with nothing to spare gives a
    // plain cut. The subtraction cannot wrap, as n is at most the source's length.
    const std::size_t x = std::min(Sound::SampleOf(crossfadeSeconds), std::min(source.Length() - n, n));
    std::vector<float> out(source.Samples().begin(),
                           source.Samples().begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < x; ++i) {
        const double angle = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(x);
        // At i = 0 this is source[n], the sample that follows source[n - 1] at the loop's end, so
        // the seam joins neighbours. The squares of the two weights add up to 1.
        out[i] = static_cast<float>(source[i] * std::sin(angle) + source[n + i] * std::cos(angle));
    }
    return Sound(std::move(out));
}

}  // namespace snd
