#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/PngWriter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/data/player/PlayerMan.h"
#include "game/effects/DiamondsComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/result/TavrinMultiAnim.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "tests/game/screens/RewardScreenFixture.h"

using game::TavrinMultiAnim;
using game::TavrinResultComponent;

namespace test {
namespace {

// The result view opened over a level screen with the shipped tables, a fresh player record,
// the rules wired as at start-up and a rewarded video ready unless a test says otherwise.
class TavrinResultTest : public RewardScreenTest {
  protected:
    struct Opening {
        bool success = true;
        int32_t level = 3;
        int32_t gold = 50;
        float multi = 1.0f;
        float percent = 0.0f;
        bool passed = false;
    };
    // Opens the view with counting callbacks and lets the pop-in settle.
    TavrinResultComponent* Open(const Opening& o) {
        TavrinResultComponent* opened = TavrinResultComponent::CreateAndPop(
            o.success, o.level, o.gold, o.multi, o.percent, o.passed, false,
            [this](bool revived) { closes.push_back(revived); }, [this] { ++refreshes; });
        if (opened) {
            result.Reset(opened);
            view.Reset(&opened->GetSceneObject());
        }
        world->StepSeconds(0.3f);
        return opened;
    }
    TavrinMultiAnim& Pointer() { return *result->multiAnimComp; }
    // Freezes the pointer at a local x.
    void PutPointerAt(float x) {
        Pointer().Stop();
        eng::Transform& t = Pointer().indicator->GetTransform();
        t.SetLocalPosition({x, t.LocalPosition().y, t.LocalPosition().z});
        world->Step();
    }
    void Tap(const std::string& path) { world->Tap(Centre(*view, path)); }
    static std::string Text(const eng::Ref<eng::Label>& label) { return label ? label->text : "<none>"; }

    // Icons of the diamond flight under the interface root, live or landed.
    struct Flight {
        std::vector<eng::Ref<eng::SceneObject>> seen;
        void Scan(const eng::SceneObject& canvas) {
            for (const auto& child : canvas.Children()) {
                if (child->Name().find("DiamondView") == std::string::npos) continue;
                bool known = false;
                for (const auto& s : seen) known = known || s.Get() == child.get();
                if (!known) seen.emplace_back(child.get());
            }
        }
        size_t Landed() const {
            size_t landed = 0;
            for (const auto& s : seen) landed += s ? 0 : 1;
            return landed;
        }
    };
    // Steps until the first icon has landed; the balance must change in that very frame and not
    // before. Answers the frames it took.
    int FlyUntilFirstLanding(int32_t balanceBefore) {
        Flight flight;
        for (int frame = 1; frame <= 300; ++frame) {
            world->Step();
            flight.Scan(*canvas);
            if (flight.Landed() > 0) {
                EXPECT_NE(Player().GetDiamonds(), balanceBefore) << "credited when the first icon lands";
                return frame;
            }
            EXPECT_EQ(Player().GetDiamonds(), balanceBefore)
                << "not credited before an icon lands, frame " << frame;
        }
        ADD_FAILURE() << "no icon landed";
        return -1;
    }

    eng::Ref<TavrinResultComponent> result;
    eng::Ref<eng::SceneObject> view;
    std::vector<bool> closes;
    int refreshes = 0;
};

TEST_F(TavrinResultTest, ThePointerPicksItsSlotAndTheVideoClaimFollowsIt) {
    ASSERT_NE(Open({}), nullptr);
    EXPECT_FLOAT_EQ(Pointer().cell, 264.0f / 3.5f);
    struct Case {
        float x;
        int32_t multi;
    };
    const Case cases[] = {{0, 5},
                          {40, 4},
                          {-40, 4},
                          {-120, 3},
                          {200, 2},
                          {-264, 2},
                          {264.0f / 7.0f, 4},  // exactly half a cell belongs to the outer slot
                          {264.0f / 7.0f - 0.01f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        PutPointerAt(c.x);
        EXPECT_EQ(Pointer().GetMultiClaim(), c.multi);
        EXPECT_EQ(Text(result->watchAdsClaimText), "Claim X" + std::to_string(c.multi));
        EXPECT_EQ(Text(result->lblWatchAdsDiamondsText), std::to_string(50 * c.multi));
    }
}

TEST_F(TavrinResultTest, APointerStepPastAnEndIsReflectedBackAndTurnsRound) {
    ASSERT_NE(Open({}), nullptr);
    TavrinMultiAnim& pointer = Pointer();
    eng::Transform& t = pointer.indicator->GetTransform();
    const float y = t.LocalPosition().y;
    // 0.035 s at 400 units a second is a step of 14: from 260 that is 10 past the right end.
    struct Case {
        float from;
        float speed;
        float landed;
        float nextStep;
    };
    for (const Case& c : {Case{260, 400, 254, -4}, Case{-260, -400, -254, 4}}) {
        SCOPED_TRACE(c.from);
        pointer.stopped = false;
        pointer.moveSpeed = c.speed;
        t.SetLocalPosition({c.from, y, 0});
        pointer.Move(0.035f);
        EXPECT_NEAR(t.LocalPosition().x, c.landed, 1e-3f);
        EXPECT_FLOAT_EQ(pointer.moveSpeed, -c.speed);
        EXPECT_FLOAT_EQ(t.LocalPosition().y, y);
        pointer.Move(0.01f);
        EXPECT_NEAR(t.LocalPosition().x, c.landed + c.nextStep, 1e-3f) << "moves back into the bar";
    }
    // Left alone it keeps inside the bar.
    pointer.stopped = false;
    for (int i = 0; i < 200; ++i) {
        world->Step();
        EXPECT_LE(std::abs(t.LocalPosition().x), 264.0f);
    }
    pointer.Stop();
    const float frozen = t.LocalPosition().x;
    world->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, frozen);
}

// The plain claim pays the base times the level's multiplier; the video claim that times the
// pointer's multiplier, read when the claim was pressed. Either is credited when the first icon
// lands, and a second after the last one the view closes for the next level.
TEST_F(TavrinResultTest, EachClaimPaysItsAmountWhenTheFirstIconLands) {
    struct Case {
        int32_t gold;
        float multi;
        bool video;
        float pointerX;
        const char* shownMulti;
        const char* videoText;
        int32_t paid;
    };
    const Case cases[] = {
        {50, 1.0f, true, 0, "X1", "250", 250},
        {50, 1.0f, false, 0, "X1", "250", 50},
        {20, 1.5f, false, 0, "X1.5", "150", 30},
        {20, 1.5f, true, 40, "X1.5", "120", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " x" + std::to_string(c.multi) +
                     (c.video ? " video" : " plain"));
        closes.clear();
        refreshes = 0;
        const int32_t before = Player().GetDiamonds();
        ASSERT_NE(Open({.gold = c.gold, .multi = c.multi}), nullptr);
        EXPECT_TRUE(result->successView->ActiveSelf());
        EXPECT_FALSE(result->failView->ActiveSelf());
        EXPECT_EQ(Text(result->rewardText), std::to_string(c.gold)) << "the base amount";
        EXPECT_EQ(Text(result->lblMulti), c.shownMulti);
        EXPECT_EQ(Text(result->lblNext), "Claim ");
        PutPointerAt(c.pointerX);
        EXPECT_EQ(Text(result->lblWatchAdsDiamondsText), c.videoText);

        if (c.video) {
            sdk->ClearCalls();
            Tap("SuccessView/WatchAdsClaim");
            ASSERT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
            Tap("SuccessView/Claim");  // ignored while the video claim is under way
            sdk->Fire("onShowVideoAdBegin");
            sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
            sdk->Fire("onShowVideoAdEnd");
            // The answer comes half a second after the video closes; then the flight begins.
            world->StepSeconds(0.45f);
            EXPECT_EQ(Player().GetDiamonds(), before);
        } else {
            Tap("SuccessView/Claim");
            Tap("SuccessView/Claim");  // a second tap is ignored
        }
        ASSERT_GT(FlyUntilFirstLanding(before), 0);
        EXPECT_EQ(Player().GetDiamonds(), before + c.paid);
        EXPECT_TRUE(view) << "stays while the icons fly";
        ASSERT_TRUE(world->StepUntil([&] { return !view; }, 4.0f)) << "closes after the flight";
        EXPECT_EQ(Player().GetDiamonds(), before + c.paid) << "paid once";
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(closes, std::vector<bool>{false});
        EXPECT_FALSE(game::DialogManager::Instance()->HasDialog());
    }
}

TEST_F(TavrinResultTest, ADeclinedMultiplierVideoLeavesThePointerFrozenAndBothClaimsUsable) {
    ASSERT_NE(Open({.gold = 50, .multi = 2.0f}), nullptr);
    const int32_t before = Player().GetDiamonds();
    PutPointerAt(-120);  // x3
    Pointer().stopped = false;

    // No video ready: the answer is no at once, and the player is told.
    sdk->SetIntResult("isRewardVideoReady", 0);
    Tap("SuccessView/WatchAdsClaim");
    EXPECT_TRUE(Pointer().stopped);
    EXPECT_FALSE(result->isClaiming);
    EXPECT_TRUE(DismissNotice());
    const float frozen = Pointer().indicator->GetTransform().LocalPosition().x;
    world->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Pointer().indicator->GetTransform().LocalPosition().x, frozen);
    EXPECT_EQ(Text(result->watchAdsClaimText), "Claim X3");

    // A video left before its end is no reward either.
    sdk->SetIntResult("isRewardVideoReady", 1);
    Tap("SuccessView/WatchAdsClaim");
    FinishVideo(false);
    EXPECT_FALSE(result->isClaiming);
    EXPECT_EQ(Player().GetDiamonds(), before);

    // The second try is watched and pays at the same frozen multiplier.
    Tap("SuccessView/WatchAdsClaim");
    FinishVideo(true);
    ASSERT_TRUE(world->StepUntil([&] { return Player().GetDiamonds() != before; }, 3.0f));
    EXPECT_EQ(Player().GetDiamonds(), before + 100 * 3);
}

TEST_F(TavrinResultTest, AfterADeclinedVideoThePlainClaimStillPays) {
    ASSERT_NE(Open({.gold = 50, .multi = 2.0f}), nullptr);
    const int32_t before = Player().GetDiamonds();
    sdk->SetIntResult("isRewardVideoReady", 0);
    Tap("SuccessView/WatchAdsClaim");
    EXPECT_TRUE(DismissNotice());
    Tap("SuccessView/Claim");
    ASSERT_TRUE(world->StepUntil([&] { return !view; }, 5.0f));
    EXPECT_EQ(Player().GetDiamonds(), before + 100);
}

TEST_F(TavrinResultTest, FullSkinProgressOpensTheSkinDialogAndStartsOverHoweverItCloses) {
    Player().SetSkinPercent(0.9f);
    ASSERT_NE(Open({.level = 7, .percent = 1.0f}), nullptr);
    ASSERT_TRUE(result->ndSkin->ActiveSelf());
    const int32_t awaited = Player().player.waitSkinId;
    EXPECT_GT(awaited, 0) << "a skin to work toward was chosen";
    ASSERT_TRUE(result->skin1 && result->skin1->sprite);
    EXPECT_EQ(result->skin1->sprite, result->skin2->sprite);
    EXPECT_FLOAT_EQ(Player().player.skinPercent, 1.0f) << "0.9 + 0.4 stops at full, saved at once";
    world->StepSeconds(0.8f);
    EXPECT_EQ(Text(result->lblProgress), "100%");
    EXPECT_NEAR(result->skinMask->fillAmount, 0.0f, 1e-4f);

    Tap("SuccessView/Claim");
    ASSERT_TRUE(world->StepUntil(
        [this] { return world->Scene().FindObjectOfType<game::TavrinGetSkinComponent>() != nullptr; }, 5.0f));
    EXPECT_TRUE(view) << "the result view waits under the skin dialog";
    EXPECT_EQ(refreshes, 0);
    world->Scene().FindObjectOfType<game::TavrinGetSkinComponent>()->CloseClicked();
    world->Step(2);
    EXPECT_FLOAT_EQ(Player().player.skinPercent, 0.0f);
    EXPECT_EQ(Player().player.waitSkinId, 0);
    EXPECT_FALSE(view);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(TavrinResultTest, ProgressCountsUpFromTheStoredShareAndIsHiddenWhenEverySkinIsOwned) {
    Player().SetSkinPercent(0.3f);
    ASSERT_NE(Open({.percent = 0.5f}), nullptr);  // a gain of 0.2
    EXPECT_FLOAT_EQ(Player().player.skinPercent, 0.5f);
    world->StepSeconds(0.8f);
    EXPECT_EQ(Text(result->lblProgress), "50%");
    EXPECT_NEAR(result->skinMask->fillAmount, 0.5f, 1e-4f);
    game::DialogManager::Instance()->CloseAll();
    world->Step();

    for (const game::SkinConfig& skin : game::ConfigMan::Instance()->skinConfigs)
        Player().SetClaimedSkin(skin.id, game::ItemType::SKIN);
    ASSERT_NE(Open({.percent = 1.0f}), nullptr);
    EXPECT_FALSE(result->ndSkin->ActiveSelf());
    EXPECT_FLOAT_EQ(Player().player.skinPercent, 0.0f) << "no progress is added";

    // No hole where the panel was: the reward sits just above the multiplier bar, and the panel
    // behind the face still holds the ribbon at its top and the claim button inside it.
    struct Box {
        float top, bottom;
    };
    auto box = [&](const char* path) {
        auto* rect = view->FindChild(path)->GetComponent<eng::RectTransform>();
        const float y = rect->AnchoredPosition().y;
        const float h = rect->SizeDelta().y;
        return Box{y + h / 2, y - h / 2};
    };
    EXPECT_LT(box("SuccessView/Reward").bottom - box("SuccessView/MultiBar").top, 120.0f);
    const Box panel = box("SuccessView/Panel");
    const float ribbon =
        view->FindChild("SuccessView/Ribbon")->GetComponent<eng::RectTransform>()->AnchoredPosition().y;
    EXPECT_NEAR(ribbon, panel.top, 10.0f);
    EXPECT_GE(box("SuccessView/Claim").bottom, panel.bottom);
    EXPECT_LE(box("SuccessView/Reward").top, panel.top);
    world->StepSeconds(0.5f);
    grab.wanted = true;
    world->Step();
    EXPECT_TRUE(
        eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_result_every_skin_owned.png"));
}

// The chest room follows the claim on every fifth level passed for the first time.
TEST_F(TavrinResultTest, TheChestRoomOpensAfterTheClaimOnlyOnAFifthLevelsFirstPass) {
    struct Case {
        int32_t level;
        bool passed;
        bool chest;
    };
    for (const Case& c :
         {Case{5, false, true}, Case{10, false, true}, Case{5, true, false}, Case{11, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.passed ? " passed before" : " first pass"));
        refreshes = 0;
        ASSERT_NE(Open({.level = c.level, .passed = c.passed}), nullptr);
        Tap("SuccessView/Claim");
        ASSERT_TRUE(world->StepUntil([&] { return game::TavrinBoxComponent::instance() || !view; }, 5.0f));
        EXPECT_EQ(game::TavrinBoxComponent::instance() != nullptr, c.chest);
        if (c.chest) {
            EXPECT_TRUE(view) << "the result view waits under the chest room";
            EXPECT_EQ(refreshes, 0);
            game::TavrinBoxComponent::instance()->CloseClicked();
            ASSERT_TRUE(world->StepUntil([&] { return !view; }, 5.0f));
        }
        EXPECT_EQ(refreshes, 1);
        game::DialogManager::Instance()->CloseAll();
        world->Step();
    }
}

TEST_F(TavrinResultTest, TheCloseCallbackHearsWhetherTheReviveVideoWasWatched) {
    struct Case {
        const char* how;
        bool revived;
    };
    for (const Case& c : {Case{"revive watched", true}, Case{"close", false}}) {
        SCOPED_TRACE(c.how);
        closes.clear();
        refreshes = 0;
        ASSERT_NE(Open({.success = false, .gold = 0, .multi = 0}), nullptr);
        EXPECT_TRUE(result->failView->ActiveSelf());
        EXPECT_FALSE(result->successView->ActiveSelf());
        if (c.revived) {
            Tap("FailView/Revive");
            EXPECT_TRUE(view) << "nothing before the video";
            FinishVideo(true);
        } else {
            Tap("FailView/Close");
        }
        EXPECT_FALSE(view);
        EXPECT_EQ(closes, std::vector<bool>{c.revived});
        EXPECT_EQ(refreshes, 0);
    }
}

TEST_F(TavrinResultTest, TheFailFacesVideosDoNothingWhenNotWatched) {
    const int32_t level = Player().GetLevel();
    ASSERT_NE(Open({.success = false, .gold = 0, .multi = 0}), nullptr);
    for (const char* button : {"FailView/Revive", "FailView/Skip"}) {
        SCOPED_TRACE(button);
        Tap(button);
        FinishVideo(false);
        EXPECT_TRUE(view);
    }
    EXPECT_EQ(Player().GetLevel(), level);
    EXPECT_TRUE(closes.empty());

    // A watched skip moves the level counter on by one and enters the game scene again. The
    // level screen's own template is not part of this test; a stand-in with the name will do.
    eng::Resources::Add<eng::Template>(
        "Scenes/Tavrin_GameScene",
        eng::Template::FromText(R"({"objects": [{"name": "Level"}]})", "Game.json"));
    std::string loaded;
    world->Scene().SetSceneLoadedListener([&](const std::string& name) { loaded = name; });
    Tap("FailView/Skip");
    FinishVideo(true);
    EXPECT_EQ(Player().GetLevel(), level + 1);
    EXPECT_EQ(loaded, "Tavrin_GameScene");
}

// Over the result view the chest room's counter is the one diamond counter the player sees.
TEST_F(TavrinResultTest, TheChestRoomOverTheResultViewShowsOneDiamondCounter) {
    auto shownCounters = [this] {
        int shown = 0;
        for (auto* counter : canvas->GetComponentsInChildren<game::DiamondsComponent>())
            shown += counter->GetSceneObject().ActiveInHierarchy() ? 1 : 0;
        return shown;
    };
    ASSERT_NE(Open({.level = 5}), nullptr);
    EXPECT_EQ(shownCounters(), 1) << "the result view's own";
    Tap("SuccessView/Claim");
    ASSERT_TRUE(world->StepUntil([&] { return game::TavrinBoxComponent::instance() != nullptr; }, 5.0f));
    world->StepSeconds(0.6f);
    EXPECT_EQ(shownCounters(), 1) << "the chest room's, in place of the result view's";
    grab.wanted = true;
    world->Step();
    EXPECT_TRUE(eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_chest_over_result.png"));
}

TEST_F(TavrinResultTest, ThePayoutFaceLooksItsPart) {
    ASSERT_NE(Open({.level = 5, .gold = 50, .multi = 2.0f, .percent = 0.5f}), nullptr);
    world->StepSeconds(1.0f);
    const glm::vec2 claim = Centre(*view, "SuccessView/WatchAdsClaim");
    const glm::vec2 centreSlot = Centre(*view, "SuccessView/MultiBar/Slot4");
    const glm::vec2 endSlot = Centre(*view, "SuccessView/MultiBar/Slot1");
    grab.wanted = true;
    world->Step();
    const eng::Image shot = grab.image;
    EXPECT_TRUE(eng::PngWriter::Write(shot, ::testing::TempDir() + "tavrin_result_success.png"));
    auto at = [&](glm::vec2 p) { return shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // The video claim is green, the centre slot red, the end slots blue.
    const glm::u8vec4 green = at(claim + glm::vec2(150, 0));
    EXPECT_GT(green.g, green.r + 40);
    const glm::u8vec4 red = at(centreSlot + glm::vec2(0, -24));
    EXPECT_GT(red.r, red.b + 60);
    const glm::u8vec4 blue = at(endSlot + glm::vec2(0, -24));
    EXPECT_GT(blue.b, blue.r + 60);
    // Around the view the level screen is dimmed by the overlay.
    EXPECT_NEAR(at({20, 300}).b, Backdrop.b * 0.2f * 255.0f, 6.0f);
}

}  // namespace
}  // namespace test
