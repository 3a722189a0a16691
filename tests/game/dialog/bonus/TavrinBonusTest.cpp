/*
 * Tests the bonus gauge, whose needle swings between 42 and -42 degrees until a tap stops it; the
 * sector under it then blinks and its amount goes to the callback. Tests set the needle's angle
 * directly to get a known sector, then step the world frame by frame or over timed spans. Amounts
 * land in a vector, so a second payment would show up as an extra entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/PngWriter.h"
#include "game/audio/AudioPlayer.h"
#include "tests/game/dialog/PopupFixture.h"

using game::TavrinBonusComponent;

namespace test {
namespace {

class TavrinBonusTest : public PopupTest {
  protected:
    TavrinBonusComponent* Open() {
        TavrinBonusComponent* gauge =
            TavrinBonusComponent::CreateAndPop([this](int32_t amount) { won.push_back(amount); });
        if (gauge) view = &gauge->GetSceneObject();
        return gauge;
    }
    // Which highlights show, and whether each label is black.
    std::vector<bool> Lit(const TavrinBonusComponent& gauge) const {
        std::vector<bool> lit;
        for (const auto& white : gauge.whiteImages)
            lit.push_back(white && white->GetSceneObject().ActiveSelf());
        return lit;
    }

    std::vector<int32_t> won;
    eng::Ref<eng::SceneObject> view;
};

TEST_F(TavrinBonusTest, SectorsByNeedleAngleAtTheirEdges) {
    struct Case {
        float angle;
        int sector;
    };
    // Each edge belongs to the sector above it: 6 is still sector 0 while 5.9 is 1, -11 is 1 while
    // -11.1 is 2, and -25 is 2 while -25.1 is 3. The outer values are the needle's two stops.
    const Case cases[] = {{42, 0}, {6, 0}, {5.9f, 1}, {-11, 1}, {-11.1f, 2}, {-25, 2}, {-25.1f, 3}, {-42, 3}};
    for (const Case& c : cases) EXPECT_EQ(TavrinBonusComponent::SectorAt(c.angle), c.sector) << c.angle;
}

TEST_F(TavrinBonusTest, OpensDarkWithItsAmountsAndTheNeedleSwingsBetweenItsStops) {
    TavrinBonusComponent* gauge = Open();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(dialogs->IsTopestDialog(view.Get()));
    world->Step();
    ASSERT_EQ(gauge->lblRewards.size(), 4u);
    ASSERT_EQ(gauge->rewards.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(gauge->lblRewards[i]->text, "+" + std::to_string(gauge->rewards[i]));
    EXPECT_EQ(Lit(*gauge), (std::vector<bool>{false, false, false, false}));

    // A step that would carry the needle past 42 leaves it there and turns it back.
    gauge->rotation = 41.0f;
    gauge->speed = 150.0f;
    world->Step();
    EXPECT_EQ(gauge->rotation, 42.0f);
    EXPECT_LT(gauge->speed, 0.0f);
    // The angle read back from the transform gets a small tolerance, while the field above is set
    // to the stop itself and can be compared exactly.
    EXPECT_NEAR(gauge->center->GetTransform().LocalEulerAngles().z, 42.0f, 1e-3f);
    world->Step();
    EXPECT_LT(gauge->rotation, 42.0f);

    // Starting both at 0 is enough, because the swing reaches either side of it.
    float lowest = 0, highest = 0;
    for (int i = 0; i < 120; ++i) {
        world->Step();
        lowest = std::min(lowest, gauge->rotation);
        highest = std::max(highest, gauge->rotation);
    }
    EXPECT_EQ(lowest, -42.0f);
    EXPECT_EQ(highest, 42.0f);
}

TEST_F(TavrinBonusTest, ATapStopsTheNeedleBlinksTheSectorThreeTimesAndHandsOverItsAmountOnce) {
    TavrinBonusComponent* gauge = Open();
    ASSERT_NE(gauge, nullptr);
    world->StepSeconds(0.4f);
    // The middle of the sector, which runs from -11 down to -25, so the needle may move up to 7
    // degrees either way before the tap takes effect.
    gauge->rotation = -18.0f;  // sector 2
    const std::vector<int32_t> rewards = gauge->rewards;
    world->Tap(Centre(*view->FindChild("TapToStop")));
    ASSERT_TRUE(gauge->stopped);
    // Read back after the stop instead of assuming -18, since the needle may have moved before the
    // tap was handled.
    const float stoppedAt = gauge->rotation;
    EXPECT_EQ(TavrinBonusComponent::SectorAt(stoppedAt), 2);
    EXPECT_EQ(gauge->reward, rewards[2]);
    EXPECT_EQ(sdk->CallsTo("vibrateShort").size(), 1u);

    // Sample the blinking every frame: three times on, and the label black only while lit.
    int ons = 0;
    bool wasOn = false;
    while (view && world->Scene().Find(game::DialogManager::CanvasName)) {
        const std::vector<bool> lit = Lit(*gauge);
        EXPECT_FALSE(lit[0] || lit[1] || lit[3]) << "only the stopped sector blinks";
        const bool on = lit[2];
        EXPECT_EQ(gauge->lblRewards[2]->color, on ? eng::Color::Black() : eng::Color::White());
        // Counts changes from dark to lit, so a blink lasting several frames counts once.
        if (on && !wasOn) ++ons;
        wasOn = on;
        EXPECT_EQ(gauge->rotation, stoppedAt) << "frozen";
        // Repeated in every frame from the first blink until the second begins. The single
        // vibration and single payment checked at the end show that these taps had no effect.
        if (ons == 1) world->Tap(Centre(*view->FindChild("TapToStop")));  // ignored
        world->Step();
        // The step may have closed the gauge, so the loop leaves before gauge is read again.
        if (world->Scene().Find(game::DialogManager::CanvasName) == nullptr) break;
        if (!view) break;
        if (won.size() > 0) break;
    }
    EXPECT_EQ(ons, 3);
    EXPECT_FALSE(view) << "closed";
    EXPECT_EQ(won, (std::vector<int32_t>{rewards[2]}));
    // Another second gives a late second payment the chance to appear.
    world->StepSeconds(1.0f);
    EXPECT_EQ(won.size(), 1u);
    EXPECT_EQ(sdk->CallsTo("vibrateShort").size(), 1u);
}

TEST_F(TavrinBonusTest, BlinkingTakesAboutNineTenthsOfASecond) {
    TavrinBonusComponent* gauge = Open();
    ASSERT_NE(gauge, nullptr);
    world->StepSeconds(0.3f);
    // The handler is called directly, so the time is measured from this point. The checks fall at
    // 0.8 and 1.0 seconds, either side of the expected 0.9.
    gauge->TapToStopClicked();
    world->StepSeconds(0.8f);
    EXPECT_TRUE(won.empty());
    world->StepSeconds(0.2f);
    EXPECT_EQ(won.size(), 1u);
}

TEST_F(TavrinBonusTest, LooksLikeAGauge) {
    TavrinBonusComponent* gauge = Open();
    ASSERT_NE(gauge, nullptr);
    world->StepSeconds(0.45f);
    gauge->TapToStopClicked();
    world->StepSeconds(0.05f);  // the first blink is on
    grab.wanted = true;
    world->Step();
    // Asserted before the pixel is read, so a frame that was not captured ends the test here.
    ASSERT_EQ(grab.image.Width(), 720);
    const std::string path = ::testing::TempDir() + "tavrin_bonus_gauge.png";
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, path)) << path;
    // The tap button is green.
    const glm::vec2 tap = Centre(*view->FindChild("TapToStop")) + glm::vec2(-150, -10);
    const glm::u8vec4 green = grab.image.Pixel(static_cast<int>(tap.x), static_cast<int>(tap.y));
    // Green has to lead red by more than 40 levels, so a white or grey surface at that point would
    // fail.
    EXPECT_GT(green.g, green.r + 40);
}

}  // namespace
}  // namespace test
