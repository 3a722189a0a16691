#include "game/cleaning/scrape/DirtyClean.h"

#include "engine/scene/Scene.h"
#include "tests/game/cleaning/StageFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

namespace {

LevelSpec ScrapeLevel(std::vector<int> groups, int placed) {
    LevelSpec layout;
    layout.startStep = 1;
    layout.groupCounts = std::move(groups);
    layout.piecesInRow = placed;
    return layout;
}

TEST(ScrapeStage, ADragKnocksThePiecesOffTowardsTheViewerAndTheLastOneIsPerfect) {
    LogCapture log;
    StageWorld w(ScrapeLevel({5, 5, 5, 5, 5}, 25));
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->obstacleCount, 25);
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step1);
    EXPECT_EQ(w.view->gameStep, game::GameStep::Start);
    EXPECT_TRUE(w.scraper->ActiveSelf());

    // Sliding in: the tap is ignored, the scraper stays at its rest depth.
    w.world.Tap(w.Pixel({0, 0, 0}));
    EXPECT_FALSE(stage->hasTouch);
    EXPECT_FLOAT_EQ(w.scraper->GetTransform().Position().z, -3.0f);
    w.SlideIn();
    EXPECT_FALSE(stage->stopped);
    glm::vec3 rest = w.scraper->GetTransform().Position();
    EXPECT_NEAR(rest.x, StageWorld::ScraperRest.x, 1e-4f);
    EXPECT_NEAR(rest.y, StageWorld::ScraperRest.y, 1e-4f);

    // A tap only brings the scraper down to its working depth, where it stays.
    w.world.Tap(w.Pixel({1, 1, 0}));
    glm::vec3 down = w.scraper->GetTransform().Position();
    EXPECT_NEAR(down.x, rest.x, 1e-4f);
    EXPECT_NEAR(down.y, rest.y, 1e-4f);
    EXPECT_FLOAT_EQ(down.z, -0.8f);
    EXPECT_EQ(stage->completedObstacleCount, 0);

    eng::Ref<eng::SceneObject> first(w.world.Scene().Find("Piece0"));
    eng::Ref<eng::SceneObject> last(w.world.Scene().Find("Piece24"));
    ASSERT_TRUE(first && last);
    float pieceZ = first->GetTransform().Position().z;
    EXPECT_FLOAT_EQ(pieceZ, -0.08f);  // the level's dirt layer

    // Up to the row's left end, which takes the two pieces the blade passes on the way, then one
    // sweep along the row, 0.1 world units a frame, takes every other piece.
    w.DragWorld({0, StageWorld::ScraperRest.y}, {0, 0}, 25);
    w.world.Step();
    EXPECT_EQ(stage->completedObstacleCount, 2);
    w.DragWorld({-2.5f, 0}, {2.0f, 0}, 45);
    w.world.Step(2);
    EXPECT_EQ(stage->completedObstacleCount, 25);
    // 24 of 25 is exactly 0.96, not above it: no threshold report, straight to perfect.
    EXPECT_FALSE(stage->ended);
    EXPECT_FALSE(w.view->delaySeq);
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
    EXPECT_TRUE(stage->stopped);
    w.world.StepSeconds(1.0f);
    // The last piece (at x = 2) fell when the scraper's edge reached it, with the scraper at 1.5;
    // the stopped stage then left the rest of the stroke alone and slid the scraper out left.
    EXPECT_NEAR(w.scraper->GetTransform().Position().x, 1.5f - 15.0f, 0.15f);

    ASSERT_TRUE(first && last);
    EXPECT_LT(first->GetTransform().Position().z, pieceZ - 3.0f);  // flying at the viewer
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step1);
    w.world.StepSeconds(1.0f);  // 1.8 s after the perfect result the view moves on
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step2);
    EXPECT_TRUE(log.Contains("TavrinGameView stage done level:901 step:Step1 perfect"));
    EXPECT_EQ(w.view->gameStep, game::GameStep::Start);

    w.world.StepSeconds(2.6f);  // 4.6 s after the last piece fell
    EXPECT_TRUE(last);
    w.world.StepSeconds(0.6f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);
}

TEST(ScrapeStage, TheDeclaredCountDecidesTheThresholdAndThePerfectResult) {
    struct Case {
        std::vector<int> groups;
        int placed;
        int thresholdAt;  // 0: never reported
        int perfectAt;
    } cases[] = {
        {{25}, 0, 0, 25},
        {{40, 60}, 0, 97, 100},
        {{2, 2}, 1, 0, 4},  // more declared than present: the declared count rules
    };
    for (const Case& c : cases) {
        StageWorld w(ScrapeLevel(c.groups, c.placed));
        game::DirtyClean* stage = game::DirtyClean::Instance.Get();
        ASSERT_TRUE(stage);
        w.SlideIn();
        int thresholdAt = 0, perfectAt = 0;
        for (int n = 1; n <= c.perfectAt; ++n) {
            stage->OnSubObstacle();
            if (stage->ended && !thresholdAt) thresholdAt = n;
            if (w.view->gameStep == game::GameStep::StageWin && !perfectAt) perfectAt = n;
        }
        EXPECT_EQ(thresholdAt, c.thresholdAt) << c.perfectAt;
        EXPECT_EQ(perfectAt, c.perfectAt) << c.perfectAt;
        EXPECT_FLOAT_EQ(stage->GetProgressPercent(), 1.0f);
        EXPECT_TRUE(stage->stopped);
    }
}

TEST(ScrapeStage, TheThresholdShowsNextThreeSecondsLaterAndPerfectStillAdvances) {
    StageWorld w(ScrapeLevel({100}, 0));
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    w.SlideIn();
    for (int n = 0; n < 97; ++n) stage->OnSubObstacle();
    EXPECT_TRUE(stage->ended);
    EXPECT_FALSE(w.nextButton->ActiveSelf());
    w.world.StepSeconds(2.9f);
    EXPECT_FALSE(w.nextButton->ActiveSelf());
    w.world.StepSeconds(0.2f);
    EXPECT_TRUE(w.nextButton->ActiveSelf());
    EXPECT_TRUE(w.view->nextShown);

    // The player keeps scraping: the perfect result still moves on by itself.
    for (int n = 0; n < 3; ++n) stage->OnSubObstacle();
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
    w.world.StepSeconds(1.9f);
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step2);
    EXPECT_FALSE(w.nextButton->ActiveSelf());
}

}  // namespace

namespace {

TEST(ScrapeStage, LeftByNextItsScraperSlidesOutWithoutTouchingThePiecesAndTheyDropUncounted) {
    LogCapture log;
    StageWorld w(ScrapeLevel({30}, 30));
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    w.SlideIn();
    for (int n = 0; n < 29; ++n) stage->OnSubObstacle();
    ASSERT_TRUE(stage->ended);
    // A stroke left the scraper at its working depth right of the row: its slide-out to the
    // left crosses every piece still on the pane.
    w.scraper->GetTransform().SetPosition({2.8f, 0, stage->workZ});
    w.world.Step();
    const float pieceZ = w.world.Scene().Find("Piece0")->GetTransform().Position().z;

    w.view->ClickNext();
    ASSERT_EQ(w.view->cleanStep, game::CleanStep::Step2);
    EXPECT_TRUE(log.Contains("TavrinGameView stage done level:901 step:Step1 next"));
    w.world.StepSeconds(3.0f);  // the slide-out, and longer than a perfect spray's advance
    EXPECT_EQ(w.view->cleanStep, game::CleanStep::Step2);
    EXPECT_EQ(w.view->gameStep, game::GameStep::Start);
    EXPECT_EQ(stage->completedObstacleCount, 29);
    EXPECT_EQ(w.view->GetLevelProgress(), 0.0f);
    // The pieces fell off the pane the way a knocked piece does.
    for (int i = 0; i < 30; ++i) {
        eng::SceneObject* piece = w.world.Scene().Find("Piece" + std::to_string(i));
        ASSERT_TRUE(piece) << i;
        EXPECT_LT(piece->GetTransform().Position().z, pieceZ - 3.0f) << i;
    }
}

}  // namespace
