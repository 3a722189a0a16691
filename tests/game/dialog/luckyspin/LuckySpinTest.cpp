/*
 * Opens the multiplier popup through CreateAndPop and steps the world frame by frame, reading
 * spinCount and the label to check the flicker, the landing, the single end callback and the drawn
 * picture. The popup takes itself away when it is done, so the first test watches it through a Ref
 * that turns false then, and reads the raw component pointer only while that Ref still holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/gfx/PngWriter.h"
#include "game/audio/AudioPlayer.h"
#include "tests/game/dialog/PopupFixture.h"

using game::LuckySpinComponent;

namespace test {
namespace {

class LuckySpinTest : public PopupTest {};

TEST_F(LuckySpinTest, FlickersOnlyInsideTheRangeThenLandsOnTheMultiplierAndReportsOnce) {
    int ends = 0;
    LuckySpinComponent* spin = LuckySpinComponent::CreateAndPop(7, {2, 5}, [&] { ++ends; });
    ASSERT_NE(spin, nullptr);
    eng::Ref<eng::SceneObject> view(&spin->GetSceneObject());
    EXPECT_TRUE(dialogs->IsTopestDialog(view.Get()));
    EXPECT_EQ(spin->spinCount, 9) << "the first flicker shows at once";

    std::set<std::string> flickers;
    std::string last;
    float elapsed = 0;
    while (view && spin->spinCount > 0) {
        // Taken before the step, so the final "X7" stays out of the set. The range {2, 5} excludes
        // its upper end, hence X2 to X4.
        flickers.insert(spin->lblMulti->text);
        world->Step();
        elapsed += world->FrameTime();
    }
    ASSERT_TRUE(view);
    for (const std::string& shown : flickers)
        EXPECT_TRUE(shown == "X2" || shown == "X3" || shown == "X4") << shown;
    EXPECT_GE(flickers.size(), 2u);
    EXPECT_EQ(spin->lblMulti->text, "X7");
    // The first flicker has already been spent on creation, so nine intervals remain until the
    // count reaches 0.
    EXPECT_NEAR(elapsed, 9 * LuckySpinComponent::FlickerSeconds, 0.05f);

    world->StepSeconds(0.9f);
    EXPECT_TRUE(view) << "holds the result a second";
    EXPECT_EQ(ends, 0);
    world->StepSeconds(0.2f);
    EXPECT_FALSE(view);
    EXPECT_EQ(ends, 1);
    world->StepSeconds(1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(LuckySpinTest, RestartingTheFlickerStartsTheCountOver) {
    LuckySpinComponent* spin = LuckySpinComponent::CreateAndPop(3, {2, 6}, nullptr);
    ASSERT_NE(spin, nullptr);
    world->StepSeconds(1.0f);
    EXPECT_LT(spin->spinCount, 7);
    spin->StartSpinAnim();
    EXPECT_EQ(spin->spinCount, 9);
    // A first sequence still running would lower the same count as well, so it would fall twice as
    // fast.
    world->StepSeconds(2.0f);
    EXPECT_GT(spin->spinCount, 0) << "one flicker sequence, not two";
}

TEST_F(LuckySpinTest, LooksLikeASlot) {
    ASSERT_NE(LuckySpinComponent::CreateAndPop(3, {2, 6}, nullptr), nullptr);
    world->StepSeconds(2.8f);  // the result is in
    grab.wanted = true;
    world->Step();
    ASSERT_EQ(grab.image.Width(), 720);
    const std::string path = ::testing::TempDir() + "tavrin_lucky_spin.png";
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, path)) << path;
    // The window's glass is dark violet in the middle of the screen, beside the number.
    const glm::u8vec4 glass = grab.image.Pixel(360 - 180, 640);
    EXPECT_GT(glass.b, glass.g);
}

}  // namespace
}  // namespace test
