#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

using DialogsOverTheLevelTest = GameFlowTest;

TEST_F(DialogsOverTheLevelTest, ConfirmAtLevelSevenSavesItAndTheGameSceneStartsOnIt) {
    ASSERT_TRUE(Boot());
    game::PlayerMan::Instance()->ForceSetLevel(6);
    auto* panel = game::TavrinDebugComponent::CreateAndPop();
    ASSERT_NE(panel, nullptr);
    world->StepSeconds(0.3f);
    TapElement(*panel->GetSceneObject().FindChild("Window/Add"));
    EXPECT_EQ(panel->level, 7);
    TapElement(*panel->GetSceneObject().FindChild("Window/Confirm"));
    EXPECT_EQ(game::PlayerMan::Instance()->GetLevel(), 7);
    EXPECT_EQ(StoredRecord()["level"], 7);

    game::TavrinGameView* view = WaitForLevel();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->levelId, 7);
    EXPECT_EQ(view->lblLevel->text, "Level 7");
    EXPECT_FALSE(game::DialogManager::Instance()->HasDialog());
}

// Every catalogued dialog opens over the running level and lies on its interface root.
TEST_F(DialogsOverTheLevelTest, EveryCatalogueEntryOpensOverTheLevel) {
    ASSERT_TRUE(Boot());
    ASSERT_FALSE(game::DialogCatalog::Names().empty());
    for (const std::string& name : game::DialogCatalog::Names()) {
        SCOPED_TRACE(name);
        eng::SceneObject* canvas = world->Scene().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        const size_t before = canvas->Children().size();
        EXPECT_TRUE(game::DialogCatalog::Open(name));
        world->Step();
        EXPECT_GT(canvas->Children().size(), before) << "nothing new on the interface root";
        game::DialogManager::Instance()->CloseAll();
        world->StepSeconds(0.3f);
    }
}

TEST_F(DialogsOverTheLevelTest, TheTestersLoseButtonLosesTheRunningLevel) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    auto* panel = game::TavrinDebugComponent::CreateAndPop();
    ASSERT_NE(panel, nullptr);
    world->StepSeconds(0.3f);
    ASSERT_TRUE(panel->btnLose->ActiveSelf());
    TapElement(*panel->btnLose);
    EXPECT_EQ(view->gameStep, game::GameStep::End);
}

}  // namespace
}  // namespace test
