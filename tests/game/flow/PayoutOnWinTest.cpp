// The remote switch for paying on wins, set as a tester sets it on the desktop: the data folder's
// remote_config.json.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/Scene.h"
#include "game/boot/GamePrepare.h"
#include "game/dialog/DialogManager.h"
#include "game/rules/GameMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "platform/sdk/RemoteValues.h"
#include "platform/sdk/SdkSettings.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

class PayoutOnWinTest : public GameFlowTest {
  protected:
    // A run on the desktop SDK with these remote values (none: no file), no interstitial in the
    // way, at `level` with the skin progress at `skinPercent`.
    game::TavrinGameView* StartAt(const char* remoteValues, int32_t level, float skinPercent) {
        NewWorld();
        if (remoteValues)
            std::ofstream(world->DataDir() + "/" + plat::RemoteValues::FileName) << remoteValues;
        std::ofstream(world->DataDir() + "/" + plat::SdkSettings::FileName)
            << R"({"interstitialReady": false})";
        game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(world->Engine()));
        EXPECT_TRUE(game::GamePrepare::OpenFirstScene("Boot", true));
        game::PlayerMan::Instance()->ForceSetLevel(level);
        game::PlayerMan::Instance()->SetSkinPercent(skinPercent);
        return WaitForLevel();
    }
    static eng::SceneObject* TopDialog() {
        auto& stack = game::DialogManager::Instance()->dialogStack;
        return stack.empty() ? nullptr : stack.back().Get();
    }
    template <class T>
    T* OnTop() {
        eng::SceneObject* top = TopDialog();
        return top ? top->GetComponent<T>() : nullptr;
    }
    // Waits for a dialog of that kind on top, then for its pop-in.
    template <class T>
    T* WaitFor(float seconds) {
        if (!world->StepUntil([this] { return OnTop<T>() != nullptr; }, seconds)) return nullptr;
        world->StepSeconds(0.4f);
        return OnTop<T>();
    }
    void TapChild(const eng::SceneObject& dialog, const std::string& path) {
        eng::SceneObject* child = dialog.FindChild(path);
        ASSERT_TRUE(child) << path;
        ASSERT_TRUE(child->ActiveInHierarchy()) << path;
        TapElement(*child);
    }
    static int32_t Diamonds() { return game::PlayerMan::Instance()->GetDiamonds(); }
    // Waits for level `id` to be played, the chain before it having run its course.
    bool WaitForLevelNumber(int32_t id) {
        return world->StepUntil(
            [id] {
                game::TavrinGameView* live = game::TavrinGameView::instance.Get();
                return live && live->levelId == id && live->gameStep == game::GameStep::Start;
            },
            8.0f);
    }
};

// Off (no value, as shipped): a won level opens the plain level-complete dialog and pays nothing.
TEST_F(PayoutOnWinTest, OffAWonLevelOpensThePlainDialogAndPaysNothing) {
    for (const char* remote : {static_cast<const char*>(nullptr), R"({"payout_group": "a"})"}) {
        SCOPED_TRACE(remote ? remote : "no remote values");
        game::TavrinGameView* view = StartAt(remote, 5, 0.9f);
        ASSERT_TRUE(view);
        view->SwitchWin();
        auto* dialog = WaitFor<game::WipeResultComponent>(2.0f);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(
            dialog->GetSceneObject().GetComponent<game::TavrinResultComponent>()->successView->ActiveSelf());
        TapElement(*dialog->btnNext);
        game::TavrinGameView* next = WaitForLevel();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->levelId, 6);
        EXPECT_EQ(Diamonds(), 0);
        EXPECT_FLOAT_EQ(game::PlayerMan::Instance()->player.skinPercent, 0.9f) << "no skin progress";
    }
}

// On ("b"): the payout face pays the level's table reward times its multiplier, fills the skin
// progress (a full one offers the skin), opens the chest room on a fifth level first passed,
// and then the next level; an ordinary level goes from its claim straight to the next one.
TEST_F(PayoutOnWinTest, OnAWonLevelPaysOutThroughTheSkinRewardAndTheChestRoom) {
    LogCapture log;
    game::TavrinGameView* view = StartAt(R"({"payout_group": "b"})", 5, 0.9f);
    ASSERT_TRUE(view);
    view->SwitchWin();
    auto* result = WaitFor<game::TavrinResultComponent>(2.0f);
    ASSERT_TRUE(result);
    Snapshot("payout_face_level5");
    EXPECT_TRUE(result->successView->ActiveSelf());
    EXPECT_FALSE(result->GetSceneObject().FindChild("WinView")->ActiveSelf());
    EXPECT_EQ(result->currentLevel, 5);
    EXPECT_EQ(result->baseReward, 50) << "level 5's row";
    EXPECT_EQ(result->awardCount, 100) << "X2";
    EXPECT_FALSE(result->hasPassed);
    EXPECT_FLOAT_EQ(game::PlayerMan::Instance()->player.skinPercent, 1.0f)
        << "0.9 + 0.625 x 0.4, at most full";

    TapChild(result->GetSceneObject(), "SuccessView/Claim");
    auto* skin = WaitFor<game::TavrinGetSkinComponent>(5.0f);
    ASSERT_TRUE(skin) << "the full progress offers its skin";
    EXPECT_EQ(Diamonds(), 100);
    TapChild(skin->GetSceneObject(), "Close");
    auto* room = WaitFor<game::TavrinBoxComponent>(2.0f);
    ASSERT_TRUE(room) << "level 5, first passed: the chest room";
    EXPECT_FLOAT_EQ(game::PlayerMan::Instance()->player.skinPercent, 0.0f);
    TapElement(*room->cells.front());
    world->StepSeconds(0.5f);
    const int32_t won = game::GameMan::Instance()->giftDiamonds;
    EXPECT_GT(won, 0);
    TapChild(room->GetSceneObject(), "Close");
    ASSERT_TRUE(WaitForLevelNumber(6));
    EXPECT_EQ(Diamonds(), 100 + won);
    EXPECT_TRUE(log.Contains("TavrinGameView win pays out level:5 reward:50 multi:X2"));

    // Level 6 is no fifth level: its claim leads straight to level 7.
    game::TavrinGameView* next = game::TavrinGameView::instance.Get();
    ASSERT_TRUE(next);
    next->SwitchWin();
    result = WaitFor<game::TavrinResultComponent>(2.0f);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->awardCount, 30) << "20 X1.5";
    TapChild(result->GetSceneObject(), "SuccessView/Claim");
    ASSERT_TRUE(WaitForLevelNumber(7));
    EXPECT_EQ(Diamonds(), 130 + won);
    EXPECT_EQ(log.Count("TavrinResultComponent chest room opened"), 1);
}

}  // namespace
}  // namespace test
