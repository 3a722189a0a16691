/*
 * Checks that a counter component shows the player's diamonds and counts its label to the new
 * value after a change. The fixture puts 1500 diamonds into the shared PlayerMan before it adds
 * the counter, then steps once so the counter has started. The counter listens on the shared event
 * bus and runs a NumberAnimation on the label's object, so the tests change the balance and read
 * the label after each 0.1 s frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/data/player/PlayerMan.h"
#include "game/effects/DiamondsComponent.h"
#include "game/effects/NumberAnimation.h"
#include "tests/game/effects/EffectsFixture.h"

using game::DiamondsComponent;
using game::PlayerMan;

namespace test {
namespace {

class DiamondsComponentTest : public EffectsTest {
  protected:
    void SetUp() override {
        Boot(0.1f);
        PlayerMan::Instance()->InitData();
        PlayerMan::Instance()->AddDiamonds(1500, "test", "none", 0, false);
        screen = world->Scene().CreateObject("Screen", canvas);
        screen->AddComponent<eng::RectTransform>();
        eng::SceneObject* balance = world->Scene().CreateObject("Balance", screen);
        balance->AddComponent<eng::RectTransform>();
        label = balance->AddComponent<eng::Label>();
        counter = screen->AddComponent<DiamondsComponent>();
        counter->lblDiamond.Reset(label);
        world->Step();
    }
    // Collects the label as a number after each frame; std::stoi throws if the text does not start
    // with one.
    std::vector<int> Frames(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            world->Step();
            shown.push_back(std::stoi(label->text));
        }
        return shown;
    }

    eng::SceneObject* screen = nullptr;
    eng::Label* label = nullptr;
    DiamondsComponent* counter = nullptr;
};

TEST_F(DiamondsComponentTest, ShowsTheBalanceAndCountsASpendDownToTheNewOne) {
    EXPECT_EQ(label->text, "1500");
    ASSERT_NE(label->GetSceneObject().GetComponent<game::NumberAnimation>(), nullptr);

    PlayerMan::Instance()->AddDiamonds(-1000, "buy", "skin", 1, false);
    const std::vector<int> shown = Frames(10);
    EXPECT_LT(shown.front(), 1500);
    EXPECT_GT(shown.front(), 500);
    // The count takes 0.8 s, so 1000 diamonds go down by about 125 a frame: 1375, 1250 and so on,
    // reaching 500 on the eighth frame.
    for (size_t i = 1; i < 8; ++i) EXPECT_LT(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(shown[7], 500) << "0.8 s";
    EXPECT_EQ(shown.back(), 500);
}

TEST_F(DiamondsComponentTest, CountsAGainFromTheBalanceBeforeIt) {
    PlayerMan::Instance()->AddDiamonds(100, "pass", "none", 0, false);
    // 100 over eight frames is 12.5 each, shown rounded down: 1512.5 reads 1512.
    EXPECT_EQ(Frames(8), (std::vector<int>{1512, 1525, 1537, 1550, 1562, 1575, 1587, 1600}));
}

TEST_F(DiamondsComponentTest, StopsListeningWhenItsScreenGoes) {
    game::TTEventDispatcher* bus = game::TTEventDispatcher::Instance();
    const auto Announce = [bus] {
        return bus->DispatchEvent(game::Tavrin::Constant::UpdateDiamonds,
                                  std::make_shared<game::DiamondsUpdate>(1600, 100));
    };
    // The dispatch answers how many listeners it reached: here just the counter.
    EXPECT_EQ(Announce(), 1);
    world->Scene().Destroy(screen);
    world->Step();
    EXPECT_EQ(Announce(), 0);
}

}  // namespace
}  // namespace test
