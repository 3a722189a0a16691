#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/sounds/synth/Biquad.h"
#include "tools/sounds/synth/LoopTimeline.h"
#include "tools/sounds/synth/Mastering.h"
#include "tools/sounds/synth/Reverb.h"

namespace snd {
namespace {

Sound SineWave(double hz, double seconds) {
    Sound s(seconds);
    for (std::size_t i = 0; i < s.Length(); ++i) {
        s[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * Sound::TimeOf(i)));
    }
    return s;
}

double MaxStep(const Sound& s) {
    double most = 0.0;
    for (std::size_t i = 1; i < s.Length(); ++i) most = std::fmax(most, std::fabs(s[i] - s[i - 1]));
    return most;
}

TEST(SynthTest, BiquadPassesAndStopsTheRightBands) {
    struct Case {
        BiquadType type;
        double cutoffHz;
        double probeHz;
        double minGain;
        double maxGain;
    };
    const Case cases[] = {
        {BiquadType::Lowpass, 1000.0, 100.0, 0.95, 1.05},
        {BiquadType::Lowpass, 1000.0, 8000.0, 0.0, 0.03},
        {BiquadType::Highpass, 1000.0, 100.0, 0.0, 0.02},
        {BiquadType::Highpass, 1000.0, 8000.0, 0.95, 1.05},
        {BiquadType::Bandpass, 2000.0, 2000.0, 0.95, 1.05},
        {BiquadType::Bandpass, 2000.0, 200.0, 0.12, 0.16},
    };
    for (const Case& c : cases) {
        Biquad filter(c.type, c.cutoffHz, 0.707);
        const Sound in = SineWave(c.probeHz, 0.5);
        double peak = 0.0;
        // Measure after the filter has settled.
        for (std::size_t i = 0; i < in.Length(); ++i) {
            const float y = filter.Process(in[i]);
            if (i > in.Length() / 2) peak = std::fmax(peak, std::fabs(y));
        }
        EXPECT_GE(peak, c.minGain) << static_cast<int>(c.type) << " at " << c.probeHz << " Hz";
        EXPECT_LE(peak, c.maxGain) << static_cast<int>(c.type) << " at " << c.probeHz << " Hz";
    }
}

TEST(SynthTest, MakeLoopCarriesTheSignalAcrossTheLoopPoint) {
    // A 5.3 Hz sine cut at 1 s stops mid-swing: played end into start that is a jump of ~0.95.
    const Sound source = SineWave(5.3, 1.2);
    const Sound loop = MakeLoop(source, 1.0, 0.2);
    ASSERT_EQ(loop.Length(), Sound::SampleOf(1.0));
    const double wrap = std::fabs(loop[0] - loop[loop.Length() - 1]);
    EXPECT_LT(wrap, 2.0 * MaxStep(source));
    // Past the crossfade the source is untouched.
    EXPECT_FLOAT_EQ(loop[loop.Length() / 2], source[loop.Length() / 2]);
}

TEST(SynthTest, LoopTimelineWrapsWhatRunsPastTheEndOntoTheStart) {
    // A sine as long as the loop placed at 0.75 s: its last 0.75 s sound from the loop's start, so
    // played round and round the loop point falls in the middle of the sine and it never breaks.
    LoopTimeline loop(1.0);
    loop.Place(SineWave(103.0, 1.0), 0.75);
    const Sound& s = loop.Result();
    ASSERT_EQ(s.Length(), Sound::SampleOf(1.0));
    EXPECT_NEAR(s[Sound::SampleOf(0.75)], 0.0f, 1e-6f);
    EXPECT_NEAR(s[0], static_cast<float>(std::sin(2.0 * std::numbers::pi * 103.0 * 0.25)), 1e-4f);
    EXPECT_LT(std::fabs(s[0] - s[s.Length() - 1]), 1.01 * MaxStep(SineWave(103.0, 0.1)));

    // A click near the end: the room rings on into the start of the loop, as it would the second
    // time round.
    LoopTimeline echo(1.0);
    echo.Place(Sound(std::vector<float>{1.0f}), 0.9);
    Reverb room(0.8f, 0.3f, 1.0f);
    echo.ApplyReverb(room);
    double early = 0.0;
    for (std::size_t i = 0; i < Sound::SampleOf(0.3); ++i) early += std::fabs(echo.Result()[i]);
    EXPECT_GT(early, 1e-3);
}

TEST(SynthTest, FinishingStepsRemoveOffsetAndSilenceTheEdges) {
    Sound s = SineWave(440.0, 0.5);
    for (std::size_t i = 0; i < s.Length(); ++i) s[i] = 0.3f * s[i] + 0.2f;
    RemoveDc(s);
    EXPECT_LT(std::fabs(s.Mean()), 1e-4);
    Normalize(s, 0.5f);
    EXPECT_NEAR(s.Peak(), 0.5f, 1e-6f);
    FadeEdges(s, 0.01, 0.01);
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_FLOAT_EQ(s[s.Length() - 1], 0.0f);
    const std::size_t before = s.Length();
    s.MixIn(Sound(1.0), 0.0, 0.0f);
    TrimTail(s, -60.0f);
    EXPECT_LE(s.Length(), before);
    EXPECT_GT(s.Length(), before - Sound::SampleOf(0.01));
}

}  // namespace
}  // namespace snd
