/*
 * Opens the pause and fail dialogs, lets them run for 0.3 seconds, presses a button and reads the
 * result from the view reference, the callbacks' traces and the calls recorded by the scripted
 * SDK. The tests step no frame of their own after a press, so closing and the callback must be
 * finished when Press returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "game/dialog/fail/FailComponent.h"
#include "game/dialog/pause/PauseComponent.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

namespace test {
namespace {

using PauseFailDialogsTest = CommonDialogsTest;

TEST_F(PauseFailDialogsTest, PauseRunsTheChosenCallbackOnceClosesAndHoldsTheBannerWhileOpen) {
    for (const auto& [button, expected] :
         {std::pair{"Window/Resume", "resume;"}, {"Window/Restart", "restart;"}}) {
        SCOPED_TRACE(button);
        std::string heard;
        // The recorded calls would otherwise carry over, and the second pass would count two
        // showBannerAd calls instead of one.
        sdk->ClearCalls();
        game::PauseComponent* pause = game::PauseComponent::CreateAndPop([&heard] { heard += "resume;"; },
                                                                         [&heard] { heard += "restart;"; });
        ASSERT_NE(pause, nullptr);
        const eng::Ref<eng::SceneObject> view(&pause->GetSceneObject());
        EXPECT_EQ(sdk->CallsTo("showBannerAd").size(), 1u);
        world->StepSeconds(0.3f);
        Press(*view, button);
        EXPECT_FALSE(view);
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(sdk->CallsTo("removeBannerAd").size(), 1u);
    }
}

TEST_F(PauseFailDialogsTest, PauseHomeRestartsTheClockAndLeavesForTheLevelSelect) {
    game::PauseComponent* pause = game::PauseComponent::CreateAndPop(nullptr, nullptr);
    ASSERT_NE(pause, nullptr);
    const eng::Ref<eng::SceneObject> view(&pause->GetSceneObject());
    world->StepSeconds(0.3f);
    // The clock is stopped by hand, after the last timed step, so the scale of 1 checked below
    // must come from the Home press.
    eng::Time::SetTimeScale(0.0f);
    Press(*view, "Window/Home");
    EXPECT_FALSE(view);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
}

TEST_F(PauseFailDialogsTest, FailRestartRunsItsCallbackOnlyAfterTheDialogHasLeftTheStack) {
    // Starts as true so that the false expected at the end has to be written by the callback.
    bool onStackWhenCalled = true;
    int calls = 0;
    game::FailComponent* fail = game::FailComponent::CreateAndPop([&] {
        ++calls;
        onStackWhenCalled = game::DialogManager::Instance()->HasDialog();
    });
    ASSERT_NE(fail, nullptr);
    const eng::Ref<eng::SceneObject> view(&fail->GetSceneObject());
    world->StepSeconds(0.3f);
    Press(*view, "Window/Restart");
    EXPECT_FALSE(view);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onStackWhenCalled);
}

}  // namespace
}  // namespace test
