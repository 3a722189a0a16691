/*
 * Runs the guide, help and tip views on the shared canvas and follows them over simulated time.
 * The guide is a stack dialog paged by button presses, the help view switches direction by itself,
 * and the tip lives on the canvas without entering the stack. Scene references tell whether a view
 * still exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Loc.h"
#include "game/dialog/DialogOptions.h"
#include "game/dialog/help/HelpComponent.h"
#include "game/dialog/newbie/NewbieComponent.h"
#include "game/dialog/tips/TipsComponent.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

namespace test {
namespace {

using GuideDialogsTest = CommonDialogsTest;

TEST_F(GuideDialogsTest, TheNewbieGuidePagesThroughThreePicturesAndClosesOnTheThirdNext) {
    game::NewbieComponent* guide = game::NewbieComponent::CreateAndPop();
    ASSERT_NE(guide, nullptr);
    const eng::Ref<eng::SceneObject> view(&guide->GetSceneObject());
    world->Step();
    EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(1, 1, 1)) << "opens without the pop-in";
    ASSERT_EQ(guide->indicators.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The Next press on page 3 destroys the view, so `guide` may be read only while this
        // reference holds.
        ASSERT_TRUE(view);
        EXPECT_EQ(guide->index, page);
        EXPECT_EQ(guide->text->text, eng::Loc::Text("newbie_" + std::to_string(page)));
        ASSERT_TRUE(guide->image->sprite);
        // Pages count from 1 and dots from 0, so page 2 lights only `indicators[1]`.
        for (int dot = 0; dot < 3; ++dot) EXPECT_EQ(guide->indicators[dot]->ActiveSelf(), dot + 1 == page);
        Press(*view, "Window/Next");
    }
    EXPECT_FALSE(view);
    EXPECT_FALSE(Dialogs().HasDialog());
}

TEST_F(GuideDialogsTest, TheHelpTextAndTurnAlternateEveryThreeSeconds) {
    game::HelpComponent* help = game::HelpComponent::CreateAndPop();
    ASSERT_NE(help, nullptr);
    world->Step();
    EXPECT_TRUE(help->leftRotation);
    EXPECT_EQ(help->lblTips->text, eng::Loc::Text("right_help"));
    EXPECT_TRUE(help->ndLeftUp->ActiveSelf());
    EXPECT_TRUE(help->ndRightDown->ActiveSelf());
    EXPECT_FALSE(help->ndLeftDown->ActiveSelf());
    const float before = help->ndControl->GetTransform().LocalEulerAngles().z;
    world->StepSeconds(0.25f);
    const float turned = help->ndControl->GetTransform().LocalEulerAngles().z;
    // 200 degrees x 0.25 s is 50; the tolerance of 3 degrees allows for 0.015 s of frame rounding.
    EXPECT_NEAR(turned - before, 50.0f, 3.0f) << "counter-clockwise at 200 degrees a second";

    // Brings the total to about 3.25 s, just past the first switch; the next 3 s pass the second
    // one at 6 s.
    world->StepSeconds(3.0f);
    EXPECT_FALSE(help->leftRotation);
    EXPECT_EQ(help->lblTips->text, eng::Loc::Text("left_help"));
    EXPECT_TRUE(help->ndLeftDown->ActiveSelf());
    EXPECT_FALSE(help->ndLeftUp->ActiveSelf());
    world->StepSeconds(3.0f);
    EXPECT_TRUE(help->leftRotation);
}

TEST_F(GuideDialogsTest, ATipFloatsAboveTheRootOffTheStackAndRemovesItself) {
    game::TipsComponent* tips = game::TipsComponent::CreateAndPop("Keep spraying!");
    ASSERT_NE(tips, nullptr);
    const eng::Ref<eng::SceneObject> view(&tips->GetSceneObject());
    EXPECT_EQ(view->Parent(), canvas);
    // The last child is drawn last, so the tip lies over everything else on the canvas.
    EXPECT_EQ(canvas->Children().back().get(), view.Get());
    EXPECT_FALSE(Dialogs().HasDialog());
    EXPECT_EQ(tips->lbTips->text, "Keep spraying!");
    // Checks 0.2 s before the end of its life and then 0.2 s after it, leaving room for frame
    // rounding.
    world->StepSeconds(game::TipsComponent::LifeSeconds() - 0.2f);
    EXPECT_TRUE(view);
    world->StepSeconds(0.4f);
    EXPECT_FALSE(view);
}

}  // namespace
}  // namespace test
