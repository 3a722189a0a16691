/*
 * Runs real tweens on the fixture's scene at 60 frames a second and compares positions, loop
 * counts and callback counts at exact frames. Tweens are built on the current frame, then StepTo
 * plays on to a frame number counted from the start of the test, so seconds turn into frames as
 * seconds * 60. Callbacks write to locals captured by reference, which the tests read between
 * steps. A finished tween is let go, so tests that play to the end hold a Ref and check that it
 * has become false.
 */
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using namespace test;

namespace {

struct LoopCase {
    LoopType type;
    const char* name;
    float x[5];  // at frames 15, 30, 45, 75, 90
};

}  // namespace

// Three loops of 0.5 s from 0 to 1. A loop boundary belongs to the loop that begins there.
TEST_F(TweenTest, ThreeLoopsOfEachType) {
    // A loop lasts 30 frames, so frame 75 is two and a half loops in: Restart and Yoyo both read
    // 0.5, while Incremental has two whole loops behind it and reads 2 + 0.5. At frame 90 no
    // fourth loop begins, so Restart stays on 1 instead of jumping to 0.
    const LoopCase cases[] = {
        {LoopType::Restart, "restart", {0.5f, 0, 0.5f, 0.5f, 1}},
        {LoopType::Yoyo, "yoyo", {0.5f, 1, 0.5f, 0.5f, 1}},
        {LoopType::Incremental, "incremental", {0.5f, 1, 1.5f, 2.5f, 3}},
    };
    const int frames[] = {15, 30, 45, 75, 90};
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* mover = scene.CreateObject(c.name);
        int steps = 0;
        int completes = 0;
        auto& tween = Tweens::LocalMoveX(mover->GetTransform(), 1, 0.5f).SetEase(Ease::Linear);
        tween.SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        eng::Ref<eng::Tween> handle(&tween);
        // The cases share one scene whose frame count runs on, so sample frames are counted from
        // where this case begins.
        int start = Frame();
        for (int i = 0; i < 5; ++i) {
            StepTo(start + frames[i]);
            EXPECT_NEAR(mover->GetTransform().LocalPosition().x, c.x[i], Tolerance) << "frame " << frames[i];
            // Frame 45 is one and a half loops in; the half still playing is not counted.
            if (i == 2) {
                EXPECT_EQ(handle->CompletedLoops(), 1);
            }
        }
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(handle);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepCountingAndNeverComplete) {
    int restarts = 0;
    int yoyos = 0;
    bool completed = false;
    eng::SceneObject* other = scene.CreateObject("Other");
    auto& restart = Tweens::LocalMoveX(T(), 1, 0.25f).SetEase(Ease::Linear);
    restart.SetLoops(-1).OnStepComplete([&] { ++restarts; }).OnComplete([&] { completed = true; });
    auto& yoyo = Tweens::LocalMoveX(other->GetTransform(), 1, 0.25f).SetEase(Ease::Linear);
    yoyo.SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++yoyos; });
    eng::Ref<eng::Tween> handle(&restart);

    // A loop is 15 frames, so 123 / 15 = 8.2. Yoyo's ninth loop runs forwards again, which is why
    // both objects stand at 0.2.
    StepTo(120 + 3);  // eight loops and a fifth of one
    EXPECT_EQ(restarts, 8);
    EXPECT_EQ(yoyos, 8);
    EXPECT_NEAR(P().x, 0.2f, Tolerance);
    EXPECT_NEAR(other->GetTransform().Position().x, 0.2f, Tolerance);
    StepTo(150);  // ten loops done: back at the start
    EXPECT_NEAR(other->GetTransform().Position().x, 0.0f, Tolerance);
    EXPECT_EQ(yoyos, 10);
    EXPECT_TRUE(handle && handle->IsPlaying());
    EXPECT_FALSE(completed);
    // Duration counts the loops unless told otherwise, so an endless tween has no finite length.
    EXPECT_TRUE(std::isinf(restart.Duration()));
}

TEST_F(TweenTest, DelayThenUpdatesEveryFrameAndCompletesOnce) {
    int updates = 0;
    std::vector<int> completeFrames;
    auto& tween = Tweens::MoveX(T(), 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    tween.OnUpdate([&] { ++updates; }).OnComplete([&] { completeFrames.push_back(Frame()); });
    StepTo(29);
    EXPECT_EQ(updates, 0);
    // Elapsed leaves the delay out: it is still 0 here and reads 0.25 at frame 45, 15 frames after
    // the wait ends.
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0);
    StepTo(45);
    EXPECT_NEAR(P().x, 0.5f, Tolerance);
    EXPECT_NEAR(tween.Elapsed(), 0.25f, Tolerance);
    EXPECT_TRUE(tween.IsPlaying());
    // Ten frames past the end, so a second completion or a late update would show in the counts
    // below.
    StepTo(70);
    EXPECT_NEAR(P().x, 1, Tolerance);
    EXPECT_EQ(completeFrames, std::vector<int>{60});
    EXPECT_EQ(updates, 31);  // frames 30 to 60, the start included
}

TEST_F(TweenTest, PauseAndTimeScale) {
    eng::SceneObject* other = scene.CreateObject("Other");
    auto& scaled = Tweens::MoveX(T(), 1, 1.0f).SetEase(Ease::Linear);
    eng::Ref<eng::Tween> unscaled(
        &Tweens::MoveX(other->GetTransform(), 1, 1.0f).SetEase(Ease::Linear).SetUpdate(true));
    StepTo(15);
    // From here to frame 30 only the tween with SetUpdate(true) advances: it reaches 0.5 while the
    // scaled one holds the 0.25 it had at frame 15.
    eng::Time::SetTimeScale(0);
    StepTo(30);
    EXPECT_NEAR(P().x, 0.25f, Tolerance);
    EXPECT_NEAR(other->GetTransform().Position().x, 0.5f, Tolerance);
    // Scaled time must run again before Pause is tested, or the stopped clock alone would hold the
    // tween still.
    eng::Time::SetTimeScale(1);

    scaled.Pause();
    EXPECT_FALSE(scaled.IsPlaying());
    StepTo(45);
    EXPECT_NEAR(P().x, 0.25f, Tolerance);
    scaled.Play();
    StepTo(60);
    // It played frames 1 to 15 and 46 to 60, so 30 of its 60 frames are done; neither the stopped
    // clock nor the pause is caught up.
    EXPECT_NEAR(P().x, 0.5f, Tolerance);
    EXPECT_NEAR(other->GetTransform().Position().x, 1, Tolerance);
    EXPECT_FALSE(unscaled) << "finished and let go";
}
