#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tools/sounds/recipes/SoundCatalog.h"

namespace snd {
namespace {

double MeanStep(const Sound& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.Length(); ++i) sum += std::fabs(s[i] - s[i - 1]);
    return sum / static_cast<double>(s.Length() - 1);
}

double Rms(const Sound& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// The value below which the given share of the values lie.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// How much the level changes from the window before a point to the window after it, as a ratio
// of at least 1, whichever way it goes.
double LevelJump(const Sound& s, std::size_t at, std::size_t window) {
    const double before = std::fmax(Rms(s, at - window, window), 1e-9);
    const double after = std::fmax(Rms(s, at, window), 1e-9);
    return std::fmax(after / before, before / after);
}

class SoundCatalogTest : public testing::TestWithParam<SoundRecipe> {};

TEST_P(SoundCatalogTest, RendersAtAHealthyLevelWithoutOffset) {
    const Sound sound = SoundCatalog::Render(GetParam());
    ASSERT_GT(sound.Duration(), 0.05);
    for (std::size_t i = 0; i < sound.Length(); ++i) ASSERT_TRUE(std::isfinite(sound[i])) << "sample " << i;
    EXPECT_GE(sound.Peak(), 0.3f);
    EXPECT_LE(sound.Peak(), 0.99f);
    EXPECT_LT(std::fabs(sound.Mean()), 0.005);
}

TEST_P(SoundCatalogTest, JoinsWithoutAClick) {
    const Sound sound = SoundCatalog::Render(GetParam());
    ASSERT_GT(sound.Length(), 1u);
    const float first = sound[0];
    const float last = sound[sound.Length() - 1];
    if (GetParam().music) return;  // music starts on a downbeat: MusicLoopTest judges its seam
    if (!GetParam().loops) {
        // A one-shot starts from and returns to silence.
        EXPECT_LT(std::fabs(first), 1e-3f);
        EXPECT_LT(std::fabs(last), 1e-3f);
        return;
    }
    // Played end into start, the loop point must look like any other step of the signal,
    // and the level must not dip or swell across it.
    EXPECT_LT(std::fabs(first - last), 4.0 * MeanStep(sound));
    const std::size_t window = Sound::SampleOf(0.05);
    const double head = Rms(sound, 0, window);
    const double tail = Rms(sound, sound.Length() - window, window);
    EXPECT_NEAR(head / tail, 1.0, 0.25);
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundCatalogTest, testing::ValuesIn(SoundCatalog::All()),
                         [](const testing::TestParamInfo<SoundRecipe>& param) {
                             return std::string(param.param.name);
                         });

std::vector<SoundRecipe> MusicRecipes() {
    std::vector<SoundRecipe> music;
    for (const SoundRecipe& recipe : SoundCatalog::All()) {
        if (recipe.music) music.push_back(recipe);
    }
    return music;
}

class MusicLoopTest : public testing::TestWithParam<SoundRecipe> {};

TEST_P(MusicLoopTest, IsALongLoopMasteredUnderTheEffects) {
    const Sound sound = SoundCatalog::Render(GetParam());
    EXPECT_TRUE(GetParam().loops);
    EXPECT_GE(sound.Duration(), 45.0);
    EXPECT_LE(sound.Duration(), 90.0);
    EXPECT_NEAR(sound.Peak(), SoundCatalog::MusicPeakLevel, 1e-4f);
    EXPECT_LT(SoundCatalog::MusicPeakLevel, SoundCatalog::PeakLevel / 1.9f);  // at least 5.5 dB under
    // A bed, not a wall: the level sits about 15 dB under its peaks, and not one sample is near
    // full scale, so the mixer never clips it.
    const double rmsDb = 20.0 * std::log10(Rms(sound, 0, sound.Length()));
    EXPECT_GT(rmsDb, -32.0);
    EXPECT_LT(rmsDb, -18.0);
    std::size_t loud = 0;
    for (std::size_t i = 0; i < sound.Length(); ++i) loud += std::fabs(sound[i]) > 0.99f ? 1 : 0;
    EXPECT_EQ(loud, 0u);
    // No offset over the whole loop, nor over any second of it.
    EXPECT_LT(std::fabs(sound.Mean()), 1e-4);
    const std::size_t second = Sound::SampleOf(1.0);
    for (std::size_t from = 0; from + second <= sound.Length(); from += second) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + second; ++i) sum += sound[i];
        ASSERT_LT(std::fabs(sum / static_cast<double>(second)), 0.01) << "second " << from / second;
    }
}

TEST_P(MusicLoopTest, TheLoopPointSoundsLikeAnyOtherMomentOfTheTune) {
    const Sound sound = SoundCatalog::Render(GetParam());
    const std::size_t n = sound.Length();
    // Played end into start, the step across the seam is one the tune takes all the time.
    std::vector<double> steps;
    for (std::size_t i = 1; i < n; ++i) steps.push_back(std::fabs(sound[i] - sound[i - 1]));
    EXPECT_LE(std::fabs(sound[0] - sound[n - 1]), Percentile(steps, 0.999));
    // The level across the seam changes no more than it does across the tune's other moments: a
    // loop cut with its tails missing would drop to silence, or jump, right there.
    Sound played(std::vector<float>(sound.Samples()));
    played.MixIn(sound, played.Duration());
    const std::size_t window = Sound::SampleOf(0.05);
    std::vector<double> jumps;
    for (std::size_t at = window; at + window < n; at += window)
        jumps.push_back(LevelJump(sound, at, window));
    EXPECT_LE(LevelJump(played, n, window), Percentile(jumps, 0.99));
    // And what rings over the end is heard under the start: the first half second is never quiet.
    EXPECT_GT(Rms(sound, 0, Sound::SampleOf(0.5)), 0.25 * Rms(sound, 0, n));
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, MusicLoopTest, testing::ValuesIn(MusicRecipes()),
                         [](const testing::TestParamInfo<SoundRecipe>& param) {
                             return std::string(param.param.name);
                         });

TEST(SoundCatalogLookupTest, NamesAreUniqueAndFindable) {
    std::set<std::string_view> names;
    for (const SoundRecipe& recipe : SoundCatalog::All()) {
        EXPECT_TRUE(names.insert(recipe.name).second) << recipe.name;
        EXPECT_EQ(SoundCatalog::Find(recipe.name), &recipe);
    }
    EXPECT_EQ(SoundCatalog::Find("Spray1")->loops, true);
    EXPECT_EQ(SoundCatalog::Find("spray1"), nullptr);
    // The level screen and the home screen each have their loop.
    ASSERT_TRUE(SoundCatalog::Find("music_level"));
    ASSERT_TRUE(SoundCatalog::Find("music_home"));
    EXPECT_TRUE(SoundCatalog::Find("music_level")->music);
    EXPECT_FALSE(SoundCatalog::Find("twinkle")->music);
}

}  // namespace
}  // namespace snd
