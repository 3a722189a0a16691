/*
 * Opens the notice dialog in its yes/no form and its one-button form, presses buttons by their
 * path and checks what remains. The callbacks append a tag to one shared string, so a single
 * comparison shows both which callback ran and how often. The reference held in view turns false
 * once the dialog's object is destroyed, which is how the tests see that it closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Loc.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

using game::NoticeComponent;

namespace test {
namespace {

class NoticeDialogTest : public CommonDialogsTest {
  protected:
    NoticeComponent* OpenYesNo() {
        NoticeComponent* dialog = NoticeComponent::CreateAndPopYesNo(
            "Play anyway?", "Sure", "Not now", [this] { heard += "yes;"; }, [this] { heard += "no;"; });
        // A failed creation skips this line and returns null, so the caller's assertion reports it
        // instead of a crash here.
        if (dialog) view.Reset(&dialog->GetSceneObject());
        world->StepSeconds(0.3f);
        return dialog;
    }
    std::string heard;
    eng::Ref<eng::SceneObject> view;
};

TEST_F(NoticeDialogTest, TheYesNoFormShowsItsTextsAndHidesTheOneButtonAndTheCloseBadge) {
    NoticeComponent* dialog = OpenYesNo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ndYesNoParent->ActiveSelf());
    EXPECT_FALSE(dialog->ndYesParent->ActiveSelf());
    EXPECT_FALSE(dialog->ndClose->ActiveSelf());
    EXPECT_EQ(dialog->lbInfo->text, "Play anyway?");
    EXPECT_EQ(dialog->lbYes->text, "Sure");
    EXPECT_EQ(dialog->lbNo->text, "Not now");
}

TEST_F(NoticeDialogTest, YesAndNoEachCloseThenRunTheirOwnCallbackOnce) {
    for (const auto& [button, expected] :
         {std::pair{"Window/YesNo/Confirm", "yes;"}, {"Window/YesNo/Cancel", "no;"}}) {
        SCOPED_TRACE(button);
        // Both passes share one fixture. Without this reset the second would compare "yes;no;"
        // with the expected "no;".
        heard.clear();
        ASSERT_NE(OpenYesNo(), nullptr);
        Press(*view, button);
        world->StepSeconds(0.2f);
        EXPECT_FALSE(view);
        EXPECT_FALSE(Dialogs().HasDialog());
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(NoticeDialogTest, TheOneButtonFormReadsOkAndItsCloseBadgeCountsAsConfirming) {
    NoticeComponent* dialog = NoticeComponent::CreateAndPopYes("Saved.", [this] { heard += "ok;"; });
    ASSERT_NE(dialog, nullptr);
    view.Reset(&dialog->GetSceneObject());
    world->StepSeconds(0.3f);
    EXPECT_TRUE(dialog->ndYesParent->ActiveSelf());
    EXPECT_FALSE(dialog->ndYesNoParent->ActiveSelf());
    EXPECT_EQ(dialog->lbOk->text, eng::Loc::Text("ok_title"));
    EXPECT_TRUE(dialog->ndClose->ActiveSelf());
    Press(*view, "Window/Close");
    // No frame is stepped here after the press, so the dialog must be gone by the time Press
    // returns.
    EXPECT_FALSE(view);
    EXPECT_EQ(heard, "ok;");
}

}  // namespace
}  // namespace test
