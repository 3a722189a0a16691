/*
 * Checks how leftover dirt is grouped into patches, and when the hint shows them. The grouping
 * runs on a small grid filled by hand; the hint tests slide a whole stage in, leave a known
 * remainder and step time past the wait before they read the spots. On the wipe stage the
 * remainder is a painted mask, on the scrape stage a piece that was not dropped.
 */
#include "game/cleaning/hint/DirtHint.h"

#include "game/cleaning/hint/DirtRegions.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "game/core/constants/Constant.h"
#include "tests/game/cleaning/MeterFixture.h"
#include "tests/game/cleaning/StageFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

TEST(DirtRegions, NeighbouringCellsFormOnePatchTheDirtiestFirst) {
    constexpr int Side = 8;
    std::vector<double> dirt(Side * Side, 0.0);
    // Cells lie row by row: at(2, 1) is index 1 * 8 + 2 = 10.
    auto at = [&](int x, int y) -> double& { return dirt[static_cast<size_t>(y * Side + x)]; };
    at(1, 1) = 100;  // a small patch, sides touching
    at(2, 1) = 100;
    at(3, 2) = 50;   // touching it only at a corner: a patch of its own
    at(6, 5) = 300;  // a bigger one
    at(6, 6) = 300;
    at(4, 0) = 0.5;  // below the least worth showing
    const auto regions = game::DirtRegions::Find(dirt, Side, 1.0, 5);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].dirt, 600);
    // The centre is that of the covered cells, not of their indices: column 6 spans 6 to 7, giving
    // 6.5, and rows 5 and 6 span 5 to 7, giving 6.
    EXPECT_FLOAT_EQ(regions[0].centre.x, 6.5f);
    EXPECT_FLOAT_EQ(regions[0].centre.y, 6.0f);
    EXPECT_EQ(regions[0].size, glm::vec2(1, 2));
    EXPECT_EQ(regions[1].centre, glm::vec2(2, 1.5f));
    EXPECT_EQ(regions[1].size, glm::vec2(2, 1));
    EXPECT_EQ(regions[2].centre, glm::vec2(3.5f, 2.5f));
    EXPECT_EQ(game::DirtRegions::Find(dirt, Side, 1.0, 1).size(), 1u);
}

LevelSpec WipeLevel() {
    LevelSpec layout;
    layout.startStep = 3;
    layout.withStep1 = false;
    return layout;
}

// A wiped pane but for a square patch around `spot` (the mask spans the 4x4 pane at 128 texels
// a unit, its corner at (-2, -2)).
eng::Image CleanBut(const eng::RenderTarget& mask, glm::vec2 spot, float halfSide) {
    eng::Image image(mask.Width(), mask.Height(), {255, 255, 255, 255});
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Samples at the texel's middle: x = 0 gives 0.5 / 128 - 2, about -1.996.
            const glm::vec2 world = glm::vec2(x + 0.5f, y + 0.5f) / 128.0f - 2.0f;
            if (std::abs(world.x - spot.x) < halfSide && std::abs(world.y - spot.y) < halfSide)
                image.SetPixel(x, y, {0, 0, 0, 255});
        }
    }
    return image;
}

game::DirtHint* HintOf(const StageWorld& w) {
    return w.view->GetSceneObject().GetComponent<game::DirtHint>();
}

TEST(DirtHint, AfterThreeStillSecondsTheMissedPatchGlowsUntilTheFingerMoves) {
    LogCapture log;
    StageWorld w(WipeLevel());
    w.SlideIn();
    game::DirtHint* hint = HintOf(w);
    ASSERT_TRUE(hint);
    const glm::vec2 spot(1.2f, -1.1f);
    // The patch is 0.6 units wide, 0.36 of the pane's 16 square units, so about 98 per cent counts
    // as wiped.
    Upload(*w.glassMask, CleanBut(*w.glassMask, spot, 0.3f));
    w.world.Tap(w.Pixel({0, 0, 0}));  // the finger's last touch, away from the patch
    w.world.StepSeconds(2.5f);
    EXPECT_TRUE(hint->Spots().empty()) << "not yet: the finger rested only 2.5 s";
    EXPECT_GT(game::GlassClean::Instance->GetProgressPercent(), 0.8f);
    w.world.StepSeconds(0.7f);
    ASSERT_EQ(hint->Spots().size(), 1u);
    // The tolerance is smaller than the patch's half side of 0.3, so a spot that passes lies
    // inside the patch.
    EXPECT_NEAR(hint->Spots()[0].x, spot.x, 0.25f);
    EXPECT_NEAR(hint->Spots()[0].y, spot.y, 0.25f);
    EXPECT_TRUE(log.Contains("DirtHint shows 1 spots of dirt left"));
    // The pointer is read again after the stroke, so the glow must be switched off there, not
    // destroyed.
    eng::SceneObject* glow = w.world.Scene().Find("DirtHintGlow0");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->ActiveSelf());

    // A stroke puts it away, and it comes back only after the finger rests again.
    w.DragWorld({-1, 0}, {-0.5f, 0}, 5);
    EXPECT_TRUE(hint->Spots().empty());
    EXPECT_FALSE(glow->ActiveSelf());
    w.world.StepSeconds(1.0f);
    EXPECT_TRUE(hint->Spots().empty());
}

TEST(DirtHint, StaysOffBelowEightyPerCentAndWhenSwitchedOff) {
    StageWorld w(WipeLevel());
    w.SlideIn();
    game::DirtHint* hint = HintOf(w);
    ASSERT_TRUE(hint);
    Upload(*w.glassMask, CleanBut(*w.glassMask, {0, 0}, 1.0f));  // a quarter left
    // Four seconds is more than the wait, so only the low share can keep the hint away.
    w.world.StepSeconds(4.0f);
    EXPECT_LT(game::GlassClean::Instance->GetProgressPercent(), 0.8f);
    EXPECT_TRUE(hint->Spots().empty());

    Upload(*w.glassMask, CleanBut(*w.glassMask, {0, 0}, 0.2f));
    // With 1 per cent left and the finger at rest, the switch alone holds the hint back. The
    // tuning is reached through a static call, so it is set back below.
    game::Tavrin::Constant::ChangeTuning()->showDirtHint = false;
    w.world.StepSeconds(4.0f);
    EXPECT_TRUE(hint->Spots().empty());
    game::Tavrin::Constant::ChangeTuning()->showDirtHint = true;
    // Half a second is enough because the finger has rested all along; switching the hint off does
    // not restart the wait.
    w.world.StepSeconds(0.5f);
    EXPECT_EQ(hint->Spots().size(), 1u);
}

TEST(DirtHint, OnTheScrapeStageThePiecesLeftGlow) {
    LevelSpec layout;
    layout.groupCounts = {10};
    layout.piecesInRow = 10;
    StageWorld w(layout);
    w.SlideIn();
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    // Nine knocked off; the last, at x = 2 on the row, is left.
    for (int i = 0; i < 9; ++i) {
        w.world.Scene().Find("Piece" + std::to_string(i))->GetComponent<game::TavrinObstacle>()->Fall();
        stage->OnSubObstacle();
    }
    w.world.StepSeconds(3.2f);
    game::DirtHint* hint = HintOf(w);
    ASSERT_TRUE(hint);
    ASSERT_EQ(hint->Spots().size(), 1u);
    EXPECT_NEAR(hint->Spots()[0].x, 2.0f, 0.2f);
    EXPECT_NEAR(hint->Spots()[0].y, 0.0f, 0.2f);
}

}  // namespace
