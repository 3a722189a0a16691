#include <string>

#include <glm/geometric.hpp>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/TavrinFlipComponent.h"
#include "game/cleaning/obstacles/TavrinPendulum.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/dialog/DialogManager.h"
#include "game/services/ads/AdsManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

// Where a level's moving part is: its position and its turn.
struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

Pose PoseOf(const eng::Component& part) {
    const eng::Transform& t = part.GetTransform();
    return {t.Position(), t.Rotation()};
}

bool Moved(const Pose& a, const Pose& b) {
    return glm::distance(a.position, b.position) > 1e-5f ||
           std::abs(glm::dot(a.rotation, b.rotation)) < 1 - 1e-6f;
}

// The moving part of level 4 (a wiper) or 9 (a pendulum).
const eng::Component* MovingPart(eng::Scene& scene, int32_t level) {
    if (level == 4) return scene.FindObjectOfType<game::TavrinFlipComponent>();
    return scene.FindObjectOfType<game::TavrinPendulum>();
}

class LevelStandsStillTest : public GameFlowTest {
  protected:
    // A tap under the pane, away from the interface: the player's first touch, which moves no tool.
    void TapBelowThePane() { world->Tap(Pixel({0, -5.5f})); }
};

// Under "Tap to start" nothing moves and nothing is counted; the first touch sets it going.
TEST_F(LevelStandsStillTest, TheMovingPartsWaitForTheFirstTouchAndCountNothingBeforeIt) {
    ASSERT_TRUE(Boot());
    for (const int32_t level : {4, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        game::TavrinGameView* view = OpenLevel(level);
        ASSERT_TRUE(view);
        const eng::Component* part = MovingPart(world->Scene(), level);
        ASSERT_TRUE(part);
        const Pose still = PoseOf(*part);
        game::DirtyClean* stage = game::DirtyClean::Instance.Get();
        ASSERT_TRUE(stage);

        world->StepSeconds(4.0f);
        EXPECT_FALSE(Moved(still, PoseOf(*part))) << "it moved before the first touch";
        EXPECT_EQ(stage->completedObstacleCount, 0);
        EXPECT_EQ(view->lblPercent->text, "0%");
        EXPECT_TRUE(view->btnStart->ActiveInHierarchy());
        // A tap on the top bar is no touch of the level.
        TapElement(*view->btnSetting);
        game::DialogManager::Instance()->CloseAll();
        world->StepSeconds(1.0f);
        EXPECT_FALSE(Moved(still, PoseOf(*part)));

        TapBelowThePane();
        EXPECT_FALSE(view->btnStart->ActiveInHierarchy());
        world->StepSeconds(4.0f);
        EXPECT_TRUE(Moved(still, PoseOf(*part))) << "the first touch set nothing going";
        if (level == 4) {
            EXPECT_GT(stage->completedObstacleCount, 0) << "the wiper knocked nothing off";
        }
    }
}

// Under an interstitial or a rewarded video the level stands still, its timers too, and goes on
// from where it stood once the ad has closed.
TEST_F(LevelStandsStillTest, AFullScreenAdHoldsTheMovingPartsTheStagesAndTheTimersUntilItCloses) {
    struct Ad {
        const char* kind;
        std::vector<std::pair<std::string, std::string>> start;
        std::vector<std::pair<std::string, std::string>> end;
    };
    const Ad ads[] = {
        {"interstitial",
         {{"onShowInterstitialAdStart", ""}},
         {{"onInterstitialAdFinished", R"({"channelName":"desktop"})"}}},
        {"rewarded video",
         {{"onShowVideoAdBegin", ""}},
         {{"onVideoAdFinished", R"({"isSkipped":false})"}, {"onShowVideoAdEnd", ""}}},
    };
    ASSERT_TRUE(Boot());
    for (const Ad& ad : ads) {
        SCOPED_TRACE(ad.kind);
        game::TavrinGameView* view = OpenLevel(9);
        ASSERT_TRUE(view);
        SlideIn();
        TapBelowThePane();
        world->StepSeconds(0.5f);
        const eng::Component* part = MovingPart(world->Scene(), 9);
        ASSERT_TRUE(part);
        game::DirtyClean* stage = game::DirtyClean::Instance.Get();
        ASSERT_TRUE(stage);
        // A threshold report just before the ad: the Next button is due 3 s later.
        view->OnDirtyCleanCompleted();

        for (const auto& [method, arg] : ad.start) sdk->Fire(method, arg);
        world->Step(2);
        ASSERT_TRUE(game::AdsManager::Instance()->IsFullscreenAdShowing());
        EXPECT_FALSE(view->IsRunning());
        const Pose held = PoseOf(*part);
        const int knocked = stage->completedObstacleCount;
        const float viewTime = view->elpasedTime;
        const float stageTime = stage->elpasedTime;
        const glm::vec3 scraper = view->scraper->GetTransform().Position();
        // A finger on the ad reaches no tool.
        world->Drag(Pixel(glm::vec2(scraper)), Pixel(glm::vec2(scraper) + glm::vec2(0, 4)), 20);
        world->StepSeconds(4.0f);
        EXPECT_FALSE(Moved(held, PoseOf(*part))) << "the pendulum swung under the ad";
        EXPECT_EQ(stage->completedObstacleCount, knocked);
        EXPECT_EQ(view->elpasedTime, viewTime);
        EXPECT_EQ(stage->elpasedTime, stageTime);
        EXPECT_EQ(view->scraper->GetTransform().Position(), scraper);
        EXPECT_FALSE(view->nextShown) << "the Next button's delay ran under the ad";

        for (const auto& [method, arg] : ad.end) sdk->Fire(method, arg);
        world->Step(2);
        EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(view->IsRunning());
        world->StepSeconds(0.5f);
        EXPECT_TRUE(Moved(held, PoseOf(*part))) << "the pendulum did not swing on";
        EXPECT_GT(view->elpasedTime, viewTime);
        world->StepSeconds(2.0f);
        EXPECT_FALSE(view->nextShown) << "the Next button came before its 3 s of play";
        world->StepSeconds(1.0f);
        EXPECT_TRUE(view->nextShown);
    }
}

// An interstitial after a win whose end report never comes holds the level no longer than the
// win dialog waits for it.
TEST_F(LevelStandsStillTest, AnInterstitialThatNeverEndsLetsTheWinDialogOpenAfterItsWait) {
    sdk->SetIntResult("isInterstitialAdReady", 1);
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SetClock(600000);  // long past the first ad's interval
    view->SwitchWin();
    world->StepSeconds(game::TavrinGameView::WinAdsDelay + Frame);
    ASSERT_EQ(sdk->CallsTo("showInterstitalAd").size(), 1u);
    sdk->Fire("onShowInterstitialAdStart");
    world->Step(2);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    world->StepSeconds(game::TavrinGameView::InterstitialWaitCap + game::TavrinGameView::WinDialogDelay +
                       0.2f);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_EQ(game::DialogManager::Instance()->dialogStack.size(), 1u) << "no win dialog";
}

}  // namespace
}  // namespace test
