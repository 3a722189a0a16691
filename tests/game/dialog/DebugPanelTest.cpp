/*
 * Drives the debug panel on a headless level screen: it opens the panel, moves sliders and
 * switches or taps buttons, then compares the labels, the player's level and the run's tuning. The
 * panel takes its values when it opens, so each test sets the level, catalogue entries or hooks it
 * needs before calling Open. Changes stay inside the panel until Confirm writes them, and Close
 * drops them. The catalogue is shared by the whole process, so the fixture clears it on both sides
 * of a test. Its `view` reference empties once the panel is gone, which is how the tests see it
 * close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "game/core/constants/Constant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "tests/game/dialog/CommonDialogsFixture.h"

using game::TavrinDebugComponent;
using game::Tavrin::Constant;

namespace test {
namespace {

class DebugPanelTest : public CommonDialogsTest {
  protected:
    void SetUp() override {
        CommonDialogsTest::SetUp();
        game::DialogCatalog::Clear();
        // The run's tuning as it starts; the run ends with the test, and its changes with it.
        const game::Tavrin::Tuning& tuning = Constant::CurrentTuning();
        // Copied by value, so later changes to the tuning do not reach them. The Close test reads
        // them by position: 0 sensitivity, 1 offset, 2 recovery.
        saved = {tuning.moveSensitivity, tuning.moveMaxOffset, tuning.recoverMulti};
        savedSwitches = {tuning.openBox, tuning.limitRadius, tuning.showDirtHint};
    }
    void TearDown() override {
        // Registered entries may capture locals of the test that has just ended, so they must be
        // gone before another test opens the list.
        game::DialogCatalog::Clear();
        CommonDialogsTest::TearDown();
    }
    // The returned pointer is good until the panel closes; after that use `view`, which can be
    // tested. The world runs for 0.3 seconds before the panel is handed over, so tests do not act
    // on it in the frame it was made.
    TavrinDebugComponent* Open() {
        TavrinDebugComponent* dialog = TavrinDebugComponent::CreateAndPop();
        if (dialog) view.Reset(&dialog->GetSceneObject());
        world->StepSeconds(0.3f);
        return dialog;
    }
    std::vector<float> saved;
    std::vector<bool> savedSwitches;
    eng::Ref<eng::SceneObject> view;
};

TEST_F(DebugPanelTest, StartsFromTheProfileAndTheTunablesWithTheTemplatesValueTexts) {
    // Set before Open, because the panel copies the level when it opens.
    game::PlayerMan::Instance()->ForceSetLevel(4);
    TavrinDebugComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->level, 4);
    EXPECT_EQ(dialog->lblLevel->text, "Level:4");
    // Sliders hold a fraction of their range and labels the scaled value: 1.8 / 20 = 0.09 for
    // sensitivity, 3 / 100 = 0.03 for offset and 1 / 10 = 0.1 for recovery.
    EXPECT_FLOAT_EQ(dialog->sensorcitySlider->Value(), 0.09f);
    EXPECT_FLOAT_EQ(dialog->offsetSlider->Value(), 0.03f);
    EXPECT_FLOAT_EQ(dialog->recoverMultiSlider->Value(), 0.1f);
    EXPECT_TRUE(dialog->toggleBox->IsOn());
    EXPECT_FALSE(dialog->toggleRadius->IsOn());
    EXPECT_EQ(dialog->lblSensorcity->text, "敏感度:1.8");
    EXPECT_EQ(dialog->lblOffset->text, "偏移量:3");
    EXPECT_EQ(dialog->lblMulti->text, "倍数:1");
}

TEST_F(DebugPanelTest, SlidersWriteTheirLabelsInShortestDecimalForm) {
    TavrinDebugComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // With the scales 20, 100 and 10, these give 0.5 * 20 = 10, 0.25 * 100 = 25 and 0.75 * 10 =
    // 7.5. Whole results carry no decimal point.
    dialog->sensorcitySlider->SetValue(0.5f);
    dialog->offsetSlider->SetValue(0.25f);
    dialog->recoverMultiSlider->SetValue(0.75f);
    EXPECT_EQ(dialog->lblSensorcity->text, "敏感度:10");
    EXPECT_EQ(dialog->lblOffset->text, "偏移量:25");
    EXPECT_EQ(dialog->lblMulti->text, "倍数:7.5");
}

TEST_F(DebugPanelTest, DecreaseStopsAtOneAndAddHasNoTop) {
    game::PlayerMan::Instance()->ForceSetLevel(2);
    TavrinDebugComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // From level 2 the first press reaches 1 and the other two change nothing. Were they counted
    // and merely hidden, three presses of Add would end at 2 and not at 4.
    for (int i = 0; i < 3; ++i) Press(*view, "Window/Decrease");
    EXPECT_EQ(dialog->level, 1);
    EXPECT_EQ(dialog->lblLevel->text, "Level:1");
    for (int i = 0; i < 3; ++i) Press(*view, "Window/Add");
    EXPECT_EQ(dialog->lblLevel->text, "Level:4");
}

TEST_F(DebugPanelTest, CloseAfterMovingEverythingChangesNothing) {
    game::PlayerMan::Instance()->ForceSetLevel(3);
    TavrinDebugComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Every control is moved away from its starting state, the three switches to their opposites,
    // so a value that slips through to the tuning shows up below.
    dialog->sensorcitySlider->SetValue(0.9f);
    dialog->offsetSlider->SetValue(0.9f);
    dialog->recoverMultiSlider->SetValue(0.9f);
    dialog->toggleBox->SetIsOn(false);
    dialog->toggleRadius->SetIsOn(true);
    dialog->toggleMissedSpot->SetIsOn(false);
    Press(*view, "Window/Add");
    Press(*view, "Window/Close");
    EXPECT_FALSE(view);
    EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 3);
    // Compared exactly, not within a tolerance: a value written back through its slider could
    // differ in the last bits.
    EXPECT_EQ(Constant::CurrentTuning().moveSensitivity, saved[0]);
    EXPECT_EQ(Constant::CurrentTuning().moveMaxOffset, saved[1]);
    EXPECT_EQ(Constant::CurrentTuning().recoverMulti, saved[2]);
    EXPECT_TRUE(Constant::CurrentTuning().openBox);
    EXPECT_FALSE(Constant::CurrentTuning().limitRadius);
    EXPECT_TRUE(Constant::CurrentTuning().showDirtHint);
}

TEST_F(DebugPanelTest, ConfirmSavesTheLevelAndTheTunables) {
    game::PlayerMan::Instance()->ForceSetLevel(5);
    TavrinDebugComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(*view, "Window/Add");
    Press(*view, "Window/Add");
    dialog->sensorcitySlider->SetValue(0.5f);
    dialog->toggleRadius->SetIsOn(true);
    dialog->toggleMissedSpot->SetIsOn(false);
    Press(*view, "Window/Confirm");
    EXPECT_FALSE(view);
    // Level 5 and two presses of Add. The panel counted them by itself, and Confirm hands the
    // result to the player record.
    EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 7);
    EXPECT_FLOAT_EQ(Constant::CurrentTuning().moveSensitivity, 10.0f);
    // The offset slider was not touched, so its value has to survive the trip from tuning to
    // fraction and back: 3 / 100 * 100, hence the float comparison.
    EXPECT_FLOAT_EQ(Constant::CurrentTuning().moveMaxOffset, 3.0f);
    EXPECT_TRUE(Constant::CurrentTuning().limitRadius);
    EXPECT_FALSE(Constant::CurrentTuning().showDirtHint);
}

TEST_F(DebugPanelTest, TheTesterListOpensEachCatalogueEntryButItsOwn) {
    std::vector<std::string> opened;
    // `name` is captured by value because the loop variable changes; `opened` by reference, so it
    // has to outlive each call.
    for (const char* name : {"Debug", "Alpha", "Beta"})
        game::DialogCatalog::Register(name, [&opened, name] { opened.push_back(name); });
    TavrinDebugComponent* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->listContent);
    std::vector<std::string> cells;
    for (const auto& child : dialog->listContent->GetSceneObject().Children()) cells.push_back(child->Name());
    EXPECT_EQ(cells, (std::vector<std::string>{"Alpha", "Beta"}));
    // This test installs no lose hook, so the button stays hidden; the next test supplies one.
    EXPECT_FALSE(dialog->btnLose->ActiveSelf()) << "nothing to lose a level with";

    // Each cell carries the name of its entry, which is what makes this path work.
    Press(*view, "Window/List/Content/Beta");
    EXPECT_FALSE(view) << "the panel makes way for what it opens";
    EXPECT_EQ(opened, std::vector<std::string>{"Beta"});
}

TEST_F(DebugPanelTest, LoseThisLevelClosesThePanelAndLosesTheLevel) {
    int losses = 0;
    game::GameHooks hooks;
    // Answers true, as a level that was really lost would, while counting the calls.
    hooks.loseLevel = [&losses] { return ++losses > 0; };
    // Installed before the panel opens, as the panel offers the button depending on it. Declared
    // after `hooks`, so it is removed before the object it refers to is destroyed.
    const eng::ServiceScope<game::GameHooks> installed(hooks);
    ASSERT_NE(Open(), nullptr);
    Press(*view, "Window/Lose");
    EXPECT_FALSE(view);
    EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace test
