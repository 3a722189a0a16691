#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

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

TEST(SoundCatalogLookupTest, NamesAreUniqueAndFindable) {
    std::set<std::string_view> names;
    for (const SoundRecipe& recipe : SoundCatalog::All()) {
        EXPECT_TRUE(names.insert(recipe.name).second) << recipe.name;
        EXPECT_EQ(SoundCatalog::Find(recipe.name), &recipe);
    }
    EXPECT_EQ(SoundCatalog::Find("Spray1")->loops, true);
    EXPECT_EQ(SoundCatalog::Find("spray1"), nullptr);
}

}  // namespace
}  // namespace snd
