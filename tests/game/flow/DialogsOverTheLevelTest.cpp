#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/text/Loc.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using DialogsOverTheLevelTest = GameFlowTest;

// Whether a clipping ancestor (a scroll list's viewport) hides the box completely: such a label,
// scrolled out of view, is drawn nowhere until the list is scrolled to it.
bool ClippedAway(const eng::SceneObject& object, const eng::Rect& box) {
    for (const eng::SceneObject* up = object.Parent(); up; up = up->Parent()) {
        if (!up->GetComponent<eng::RectMask>()) continue;
        const eng::RectTransform* viewport = up->GetComponent<eng::RectTransform>();
        if (!viewport) continue;
        const eng::Rect clip = viewport->ScreenRect();
        if (box.x >= clip.x + clip.width || box.x + box.width <= clip.x || box.y >= clip.y + clip.height ||
            box.y + box.height <= clip.y)
            return true;
    }
    return false;
}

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

// A tester's own level, reward and multiplier reach the payout face; arguments it cannot use, or
// arguments for an entry that takes none, open nothing and say why.
TEST_F(DialogsOverTheLevelTest, TheResultViewOpensWithATestersOwnLevelRewardAndMultiplier) {
    ASSERT_TRUE(Boot());
    LogCapture log;
    ASSERT_TRUE(game::DialogCatalog::Open("ResultSuccess:10,40,3"));
    world->Step();
    auto* result = world->Scene().FindObjectOfType<game::TavrinResultComponent>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->currentLevel, 10);
    EXPECT_EQ(result->baseReward, 40);
    EXPECT_EQ(result->awardCount, 120);
    game::DialogManager::Instance()->CloseAll();
    world->StepSeconds(0.3f);

    for (const char* bad : {"ResultSuccess:10,40", "ResultSuccess:0,40,3", "ResultSuccess:10,40,3x",
                            "ResultSuccess:10,-1,3", "ResultSuccess:10,40,0", "Settings:1"}) {
        SCOPED_TRACE(bad);
        const int errors = log.Count("DialogCatalog: ");
        EXPECT_FALSE(game::DialogCatalog::Open(bad));
        world->Step();
        EXPECT_FALSE(game::DialogManager::Instance()->HasDialog());
        EXPECT_GT(log.Count("DialogCatalog: "), errors);
    }
}

// Every label of every catalogued dialog, in both languages, lays its text out inside its own box,
// and every box that is not scrolled out of view lies on the screen.
TEST_F(DialogsOverTheLevelTest, EveryDialogsTextFitsItsBoxOnTheScreenInBothLanguages) {
    ASSERT_TRUE(Boot());
    const eng::Rect screen{0, 0, static_cast<float>(world->Engine().Config().width),
                           static_cast<float>(world->Engine().Config().height)};
    for (const char* language : {"English", "ChineseSimplified"}) {
        ASSERT_TRUE(eng::Loc::SetLanguage(language));
        // A fresh scene, so its fixed captions are made in the language.
        world->Scene().LoadScene("Tavrin_GameScene");
        world->Step();
        ASSERT_TRUE(WaitForLevel());
        for (const std::string& name : game::DialogCatalog::Names()) {
            SCOPED_TRACE(std::string(language) + " " + name);
            eng::SceneObject* canvas = world->Scene().Find("Canvas");
            ASSERT_NE(canvas, nullptr);
            const size_t layersUnderDialogs = canvas->Children().size();
            ASSERT_TRUE(game::DialogCatalog::Open(name));
            world->StepSeconds(0.6f);
            const eng::SceneObject* view = canvas->Children().back().get();
            for (eng::Label* label : view->GetComponentsInChildren<eng::Label>()) {
                if (!label->GetSceneObject().ActiveInHierarchy() || label->text.empty()) continue;
                SCOPED_TRACE(label->GetSceneObject().Name() + ": " + label->text);
                eng::RectTransform* rect = label->GetSceneObject().GetComponent<eng::RectTransform>();
                const eng::Rect box = rect->ScreenRect();
                if (ClippedAway(label->GetSceneObject(), box)) continue;
                // The text against its own box, turned with it: a label may sit at an angle.
                EXPECT_LE(label->TextSize().x, rect->Size().x + 1.0f);
                EXPECT_LE(label->TextSize().y, rect->Size().y + 1.0f);
                EXPECT_GE(box.x, screen.x - 0.5f);
                EXPECT_GE(box.y, screen.y - 0.5f);
                EXPECT_LE(box.x + box.width, screen.width + 0.5f);
                EXPECT_LE(box.y + box.height, screen.height + 0.5f);
            }
            game::DialogManager::Instance()->CloseAll();
            // The next dialog opens over the bare level again: wait until this one and whatever it
            // left over the canvas (a toast, its overlay) are gone.
            ASSERT_TRUE(world->StepUntil(
                [&] {
                    return !game::DialogManager::Instance()->HasDialog() &&
                           canvas->Children().size() <= layersUnderDialogs;
                },
                2.5f));
        }
    }
    eng::Loc::SetLanguage("English");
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
