/*
 * Checks the component that counts a label from one number to another. Init sets the text around
 * the number, PlayNumAnim starts a count with an end callback, and each 0.1 s frame moves the
 * label on, so every value can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/effects/NumberAnimation.h"
#include "tests/game/effects/EffectsFixture.h"

using game::NumberAnimation;

namespace test {
namespace {

class NumberAnimationTest : public EffectsTest {
  protected:
    void SetUp() override {
        Boot(0.1f);
        eng::SceneObject* object = world->Scene().CreateObject("Count", canvas);
        object->AddComponent<eng::RectTransform>();
        label = object->AddComponent<eng::Label>();
        animation = object->AddComponent<NumberAnimation>();
        // Lets both components start before a test calls them.
        world->Step();
    }
    // The label after each of the frames.
    std::vector<std::string> Frames(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            world->Step();
            shown.push_back(label->text);
        }
        return shown;
    }

    eng::Label* label = nullptr;
    NumberAnimation* animation = nullptr;
};

TEST_F(NumberAnimationTest, CountsFlooredValuesAndEndsExactlyOnTheLastWithOneCallback) {
    animation->Init("", "");
    int ends = 0;
    animation->PlayNumAnim(0, 100, [&] { ++ends; });
    // A count takes 0.8 s whatever its size, here 12.5 a frame: 37.5 shows as 37, and the eighth
    // frame gives exactly 100.
    EXPECT_EQ(Frames(8), (std::vector<std::string>{"12", "25", "37", "50", "62", "75", "87", "100"}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animation->animing);
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"100", "100", "100"})) << "keeps the last value";
    EXPECT_EQ(ends, 1);
}

TEST_F(NumberAnimationTest, ANewCountReplacesTheRunningOneFromItsOwnStartBetweenPrefixAndSuffix) {
    animation->Init("x", " gems");
    int firstEnds = 0;
    int secondEnds = 0;
    animation->PlayNumAnim(0, 100, [&] { ++firstEnds; });
    EXPECT_EQ(Frames(3).back(), "x37 gems");
    // Starts from its own 500, not from the 37 on show, and drops the first callback.
    animation->PlayNumAnim(500, 0, [&] { ++secondEnds; });
    // 500 - 625 per second: 437.5 after the first frame.
    EXPECT_EQ(Frames(1).back(), "x437 gems");
    // Seven more frames complete the eight of this count: 500 - 8 * 62.5 = 0.
    EXPECT_EQ(Frames(7).back(), "x0 gems");
    EXPECT_EQ(firstEnds, 0) << "a replaced count never ends";
    EXPECT_EQ(secondEnds, 1);
}

}  // namespace
}  // namespace test
