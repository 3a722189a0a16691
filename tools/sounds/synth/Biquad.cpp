/*
 * Turns a filter type, frequency and q into five normalized coefficients, then filters one sample
 * at a time with two stored state values. Set replaces the coefficients but leaves that state
 * alone, which is what lets a sweep continue without a restart.
 */
#include "tools/sounds/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/synth/Sound.h"

namespace snd {

Biquad::Biquad(BiquadType filterType, double hz, double q, double gainDb) : type(filterType) {
    Set(hz, q, gainDb);
}

void Biquad::Set(double hz, double q, double gainDb) {
    // Above ~0.45 of the rate the formulas lose their shape; a sweep that overshoots just stops there.
    const double f = std::clamp(hz, 10.0, 0.45 * Sound::SampleRate);
    const double w = 2.0 * std::numbers::pi * f / Sound::SampleRate;
    const double cosW = std::cos(w);
    // The floor on q prevents a division by zero; a larger q gives a smaller alpha and a narrower
    // resonance.
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double n0 = 1.0, n1 = 0.0, n2 = 0.0, d0 = 1.0, d1 = 0.0, d2 = 0.0;
    switch (type) {
        case BiquadType::Lowpass:
            n0 = (1.0 - cosW) / 2.0, n1 = 1.0 - cosW, n2 = n0;
            d0 = 1.0 + alpha, d1 = -2.0 * cosW, d2 = 1.0 - alpha;
            break;
        case BiquadType::Highpass:
            n0 = (1.0 + cosW) / 2.0, n1 = -(1.0 + cosW), n2 = n0;
            d0 = 1.0 + alpha, d1 = -2.0 * cosW, d2 = 1.0 - alpha;
            break;
        case BiquadType::Bandpass:
            // Gain at the centre is 1 whatever q is, so a higher q narrows the band without making
            // it louder.
            n0 = alpha, n1 = 0.0, n2 = -alpha;
            d0 = 1.0 + alpha, d1 = -2.0 * cosW, d2 = 1.0 - alpha;
            break;
        case BiquadType::Peaking: {
            // Divided by 40, not 20, because the gain at the centre is a squared: 12 dB gives a of
            // about 2 and a gain of about 4.
            const double a = std::pow(10.0, gainDb / 40.0);
            n0 = 1.0 + alpha * a, n1 = -2.0 * cosW, n2 = 1.0 - alpha * a;
            d0 = 1.0 + alpha / a, d1 = -2.0 * cosW, d2 = 1.0 - alpha / a;
            break;
        }
    }
    // Dividing by d0 here spares Process a division per sample.
    b0 = n0 / d0, b1 = n1 / d0, b2 = n2 / d0, a1 = d1 / d0, a2 = d2 / d0;
}

float Biquad::Process(float x) {
    // Transposed direct form II: well behaved when the coefficients change under it.
    const double y = b0 * x + z1;
    // Must run before z2 is overwritten, as it needs the previous sample's value.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
}

}  // namespace snd
