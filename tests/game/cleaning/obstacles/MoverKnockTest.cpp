#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/CleaningLayers.h"
#include "game/cleaning/FingerRay.h"
#include "game/cleaning/obstacles/DirtKnocker.h"
#include "game/cleaning/obstacles/TavrinFlipComponent.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/scrape/Scraper.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "tests/game/cleaning/StageFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

// Nine pieces in a row along y = 0, from x = -2 to 2, half a unit apart.
LevelSpec NineInARow() {
    LevelSpec layout;
    layout.groupCounts = {9};
    layout.piecesInRow = 9;
    return layout;
}

// A wiper as the level tool lays it out: the hub at (0, -1) in front of the dirt, a blade 1.6
// long standing up from it, whose contact box knocks what it passes. It swings from upright
// (0 degrees) to 60 degrees to the left and back, one way in 2 s.
game::TavrinFlipComponent* Wiper(StageWorld& w) {
    eng::Scene& scene = w.world.Scene();
    eng::SceneObject* hub = scene.CreateObject("Wiper");
    hub->GetTransform().SetPosition({0, -1, -0.3f});
    auto* flip = hub->AddComponent<game::TavrinFlipComponent>();
    flip->minAngle = 0;
    flip->maxAngle = 60;
    flip->speed = 0.5f;
    eng::SceneObject* blade = scene.CreateObject("knock", hub);
    blade->SetTag(game::Scraper::Tag);
    blade->SetLayer(game::CleaningLayers::MoverContact);
    blade->AddComponent<game::DirtKnocker>();
    auto* box = blade->AddComponent<eng::BoxCollider>();
    box->SetCenter({0, 0.8f, 0});
    box->SetSize({0.2f, 1.6f, 0.6f});
    box->SetIsTrigger(true);
    return flip;
}

std::vector<std::string> PiecesLeft(StageWorld& w) {
    std::vector<std::string> left;
    for (int i = 0; i < 9; ++i) {
        eng::SceneObject* piece = w.world.Scene().Find("Piece" + std::to_string(i));
        if (piece && !piece->GetComponent<game::TavrinObstacle>()->cleaned) left.push_back(piece->Name());
    }
    return left;
}

TEST(MoverKnock, AWiperSweepingThePaneKnocksOffThePiecesItTouchesAndTheReadingRises) {
    LogCapture log;
    StageWorld w(NineInARow());
    w.SlideIn();
    w.FirstTouch();
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage && !stage->stopped);
    ASSERT_EQ(stage->GetProgressPercent(), 0.0f);
    Wiper(w);

    // Upright it stands on the middle piece, which falls with the sound of rubbish falling.
    w.world.Step(2);
    ASSERT_EQ(stage->completedObstacleCount, 1);
    game::AudioPlayer* audio = game::AudioPlayer::Existing();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->IsPlayingEffect("CleanRubbish1") || audio->IsPlayingEffect("CleanRubbish2") ||
                audio->IsPlayingEffect("CleanRubbish3"));
    // Leaning out it meets y = 0 at x = -tan(angle) while the blade still reaches it (up to
    // about 51 degrees): x = -0.5 and -1 too.
    w.world.StepSeconds(2.5f);
    EXPECT_EQ(stage->completedObstacleCount, 3);
    EXPECT_EQ(stage->moverKnockCount, 3);
    EXPECT_FLOAT_EQ(stage->GetProgressPercent(), 3.0f / 9.0f);
    EXPECT_FLOAT_EQ(w.view->GetLevelProgress(), 3.0f / 9.0f) << "the view's bar reads the same";
    EXPECT_EQ(PiecesLeft(w),
              (std::vector<std::string>{"Piece0", "Piece1", "Piece5", "Piece6", "Piece7", "Piece8"}))
        << "what the blade never reaches stays";
    // Knocked off as the scraper does it: flying at the viewer.
    eng::SceneObject* knocked = w.world.Scene().Find("Piece3");
    ASSERT_TRUE(knocked);
    EXPECT_LT(knocked->GetTransform().Position().z, -0.2f);
    ASSERT_TRUE(knocked->GetComponent<game::TavrinObstacle>()->knockedFrom);

    // The scraper takes the rest, and the count runs on from the wiper's.
    w.DragWorld({0, StageWorld::ScraperRest.y}, {0, 0}, 25);
    w.DragWorld({-2.5f, 0}, {2.5f, 0}, 50);
    w.world.Step(2);
    EXPECT_EQ(stage->completedObstacleCount, 9);
    EXPECT_EQ(stage->moverKnockCount, 3);
    EXPECT_EQ(w.view->gameStep, game::GameStep::StageWin);
    EXPECT_TRUE(log.Contains("moving parts knocked off 3 of 9 pieces"));
}

TEST(MoverKnock, AFrozenWiperKnocksNothingAndTheFingerReachesTheGlassThroughIt) {
    StageWorld w(NineInARow());
    w.SlideIn();
    w.FirstTouch();
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    w.view->gameStep = game::GameStep::Pause;
    game::TavrinFlipComponent* flip = Wiper(w);
    w.world.StepSeconds(1.0f);
    EXPECT_EQ(flip->elpasedTime, 0.0f) << "frozen";
    // Even laid over pieces by hand while the level is paused it knocks none.
    flip->GetTransform().SetLocalEulerAngles({0, 0, 45});
    w.world.StepSeconds(0.5f);
    EXPECT_EQ(stage->completedObstacleCount, 0);
    EXPECT_EQ(PiecesLeft(w).size(), 9u);

    // Over the blade the finger's ray passes on to the glass behind it.
    glm::vec3 hit{0};
    ASSERT_TRUE(game::FingerRay::Cast(w.Pixel({-0.5f, -0.5f, 0}), hit));
    EXPECT_GT(hit.z, -0.05f);

    // Running again it swings on from where it stood and knocks what it comes to.
    w.view->gameStep = game::GameStep::Start;
    w.world.StepSeconds(2.5f);
    EXPECT_GT(flip->elpasedTime, 0.0f);
    EXPECT_GT(stage->completedObstacleCount, 0);
    EXPECT_EQ(stage->moverKnockCount, stage->completedObstacleCount);
}

TEST(MoverKnock, APartThatKnocksOnlyOnceTurnedFarEnoughLeavesWhatItPassedBefore) {
    StageWorld w(NineInARow());
    w.SlideIn();
    w.FirstTouch();
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    game::TavrinFlipComponent* flip = Wiper(w);
    eng::SceneObject* blade = flip->GetSceneObject().FindChild("knock");
    ASSERT_TRUE(blade);
    // As a hammer's head, knocking only where it comes down: from 30 degrees on. The middle
    // piece (0 degrees) and the next (about 27) are passed; the one at 45 degrees is knocked.
    blade->GetComponent<game::DirtKnocker>()->fromAngle = 30;
    w.world.StepSeconds(2.5f);
    EXPECT_EQ(stage->completedObstacleCount, 1);
    EXPECT_EQ(PiecesLeft(w), (std::vector<std::string>{"Piece0", "Piece1", "Piece3", "Piece4", "Piece5",
                                                       "Piece6", "Piece7", "Piece8"}));
}

TEST(MoverKnock, AMovingPartKnocksNothingOnceTheScrapeStageHasStopped) {
    StageWorld w(NineInARow());
    w.SlideIn();
    w.FirstTouch();
    game::DirtyClean* stage = game::DirtyClean::Instance.Get();
    ASSERT_TRUE(stage);
    stage->stopped = true;  // as while its scraper slides in, or after Next
    Wiper(w);
    w.world.StepSeconds(2.5f);
    EXPECT_EQ(stage->completedObstacleCount, 0);
    EXPECT_EQ(PiecesLeft(w).size(), 9u);
}

}  // namespace
}  // namespace test
