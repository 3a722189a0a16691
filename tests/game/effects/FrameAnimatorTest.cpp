/*
 * Checks a component that steps through a list of sprites on its object's picture, or on a sprite
 * renderer if there is no picture. The world runs at 60 frames a second and the animation at 20 by
 * default, so a sprite stays for several steps, and Watch reduces these to the changes. The tests
 * compare that list with the animator's index, its enabled state and the number of FinishEvent
 * calls, which all animators from Make add to one shared counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/effects/frames/FrameAnimator.h"
#include "tests/game/effects/EffectsFixture.h"

using game::FrameAnimator;

namespace test {
namespace {

class FrameAnimatorTest : public EffectsTest {
  protected:
    void SetUp() override {
        Boot(1.0f / 60.0f);
        for (int i = 0; i < 4; ++i) {
            // The sprites need no texture, as they are told apart by address alone.
            sprites.push_back(std::make_shared<eng::Sprite>("frame_" + std::to_string(i), nullptr,
                                                            eng::Rect{0, 0, 8, 8}, glm::vec2(8, 8)));
        }
    }
    void TearDown() override {
        // The time scale is global: left at 0 by one test, it would stop the scaled clock in the
        // next.
        eng::Time::SetTimeScale(1);
        EffectsTest::TearDown();
    }
    // An animator on a picture of its own; Awake has found the picture.
    FrameAnimator* Make(bool loop, float framerate = FrameAnimator::DefaultFramerate) {
        eng::SceneObject* object = world->Scene().CreateObject("Frames", canvas);
        object->AddComponent<eng::RectTransform>();
        object->AddComponent<eng::UiImage>();
        auto* animator = object->AddComponent<FrameAnimator>();
        animator->SetFrames(sprites);
        animator->SetLoop(loop);
        animator->SetFramerate(framerate);
        // Comes after the frames and the rate, because the starting frame depends on both: with
        // four sprites it is 3 for a negative rate and 0 otherwise.
        animator->Reset();
        animator->FinishEvent.AddListener([this] { ++finishes; });
        return animator;
    }
    int IndexOf(const eng::Sprite* sprite) const {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].get() == sprite) return static_cast<int>(i);
        return -1;
    }
    // Each frame's change of the shown sprite, over the given seconds.
    std::vector<int> Watch(const FrameAnimator& animator, float seconds) {
        std::vector<int> shown;
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            world->Step();
            const int index = IndexOf(animator.Shown());
            // An index of -1 means no sprite of the list is shown yet, and is left out.
            if (index >= 0 && (shown.empty() || shown.back() != index)) shown.push_back(index);
        }
        return shown;
    }

    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    int finishes = 0;
};

TEST_F(FrameAnimatorTest, OnceShowsTheRestOfTheSequenceReportsOnceAndStopsOnTheLastFrame) {
    FrameAnimator* animator = Make(false);
    // The index starts at 0 and moves on before the first sprite is shown, so a single run never
    // shows sprite 0.
    EXPECT_EQ(Watch(*animator, 1.0f), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(animator->currentFrameIndex, 3);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(animator->image->sprite, sprites[3]) << "the picture keeps the last frame";

    Watch(*animator, 0.5f);
    EXPECT_EQ(finishes, 1) << "stopped for good";
}

TEST_F(FrameAnimatorTest, LoopReportsEveryWrapAndShowsTheFirstFrameOnlyThen) {
    FrameAnimator* animator = Make(true);
    // 20 frames a second: a whole sequence of four every 0.2 s and a bit.
    const std::vector<int> shown = Watch(*animator, 0.9f);
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 8), (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    int wraps = 0;
    // Sprite 0 appears only on a wrap, so counting it gives the number of finishes to expect.
    for (int index : shown) wraps += index == 0;
    EXPECT_EQ(finishes, wraps);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(FrameAnimatorTest, RunsOnTheUnscaledClockWhileTheGameIsStoppedUnlessToldOtherwise) {
    FrameAnimator* unscaled = Make(true);
    FrameAnimator* scaled = Make(true);
    scaled->SetIgnoreTimeScale(false);
    world->Step(2);
    // Two steps first, so the scaled animator has left its starting frame and is then seen to
    // freeze there.
    const int scaledAt = scaled->currentFrameIndex;
    eng::Time::SetTimeScale(0);
    EXPECT_GE(Watch(*unscaled, 0.5f).size(), 5u);
    EXPECT_EQ(scaled->currentFrameIndex, scaledAt);
}

TEST_F(FrameAnimatorTest, SpeedCurveAndRateShapeTheTiming) {
    FrameAnimator* still = Make(true);
    // Both keys have the value 0, so the speed is 0 throughout.
    still->curve.keys = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    FrameAnimator* slow = Make(false, 5.0f);  // one frame every 0.2 s
    world->Step(3);
    EXPECT_EQ(still->Shown(), nullptr) << "a speed of 0 never steps";
    EXPECT_EQ(slow->currentFrameIndex, 1) << "the first step comes on the first update";
    // The three steps above make 0.05 s, so this ends at 0.2 s. The first change came at 1/60 s
    // and the next is due 0.2 s later, at about 0.217 s; the 0.1 s after this passes it.
    world->StepSeconds(0.15f);
    EXPECT_EQ(slow->currentFrameIndex, 1);
    world->StepSeconds(0.1f);
    EXPECT_EQ(slow->currentFrameIndex, 2);
}

TEST_F(FrameAnimatorTest, ANegativeRatePlaysBackwardsFromTheLastFrame) {
    FrameAnimator* animator = Make(false, -20.0f);
    EXPECT_EQ(animator->currentFrameIndex, 3);
    EXPECT_EQ(Watch(*animator, 1.0f), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(animator->currentFrameIndex, 0);
}

TEST_F(FrameAnimatorTest, StopRewindsAndPlayStartsOver) {
    FrameAnimator* animator = Make(true);
    world->StepSeconds(0.12f);
    animator->Stop();
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(animator->currentFrameIndex, 0);
    animator->Play();
    // One step is enough to reach sprite 1, since a fresh start moves on at its first update
    // instead of waiting out an interval.
    world->Step();
    EXPECT_EQ(animator->currentFrameIndex, 1);
}

TEST_F(FrameAnimatorTest, WithoutFramesItSwitchesItselfOffAndASpriteRendererIsUsedWithoutAPicture) {
    FrameAnimator* empty = Make(true);
    empty->SetFrames({});
    eng::SceneObject* object = world->Scene().CreateObject("Glint");
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    auto* onRenderer = object->AddComponent<FrameAnimator>();
    onRenderer->SetFrames(sprites);
    world->Step();
    // An empty list has no sprite to show, so the animator disables itself on its first update.
    EXPECT_FALSE(empty->Enabled());
    EXPECT_EQ(renderer->sprite, sprites[1]);
}

}  // namespace
}  // namespace test
