#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::Tweens;
using namespace test;

namespace {

struct Expected {
    int frame;
    glm::vec3 position;
};

}  // namespace

// The whole timeline API on one sequence, sampled at exact frames.
//   PrependInterval 0.5 shifts everything placed before it:
//   x 0→6 over [0.5, 1.5], joined y 0→3 over [0.5, 1.0], inserted z 0→1 over [0.75, 1.0],
//   a 0.5 s interval, then x 6→0 over [2.0, 2.5].
TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndIntervalsOnOneTimeline) {
    std::vector<int> callbackFrames;
    std::vector<int> completeFrames;
    eng::Sequence& seq = Tweens::Sequence(*object);
    seq.Append(Tweens::MoveX(T(), 6, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::MoveY(T(), 3, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(Tweens::MoveX(T(), 0, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::MoveZ(T(), 1, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.7f, [&] { callbackFrames.push_back(Frame()); })
        .PrependInterval(0.5f)
        .AppendCallback([&] { callbackFrames.push_back(Frame()); });
    seq.OnComplete([&] { completeFrames.push_back(Frame()); });
    eng::Ref<eng::Tween> handle(&seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    const Expected samples[] = {
        {15, {0, 0, 0}}, {45, {1.5f, 1.5f, 0}}, {54, {2.4f, 2.4f, 0.6f}}, {60, {3, 3, 1}},
        {90, {6, 3, 1}}, {105, {6, 3, 1}},      {135, {3, 3, 1}},         {150, {0, 3, 1}},
    };
    for (const Expected& e : samples) {
        StepTo(e.frame);
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_NEAR(P().x, e.position.x, Tolerance);
        EXPECT_NEAR(P().y, e.position.y, Tolerance);
        EXPECT_NEAR(P().z, e.position.z, Tolerance);
    }
    // 0.7 s shifted by 0.5 s is frame 72; the appended callback sits at the very end.
    EXPECT_EQ(callbackFrames, (std::vector<int>{72, 150}));
    EXPECT_EQ(completeFrames, std::vector<int>{150});
    EXPECT_FALSE(handle) << "a finished sequence is let go";
    Step(30);
    EXPECT_EQ(completeFrames.size(), 1u);
    EXPECT_EQ(Warnings(), 0);
}

// Each step starts from where the one before left the value, so a chain of "to" steps
// (the hammer's fall, bounce and rise) reaches every target in turn, and a restart plays the
// whole chain again from its first start.
TEST_F(TweenTest, SequenceStepsStartFromThePreviousStepAndRestartFromTheFirst) {
    eng::Sequence& seq = Tweens::Sequence(*object);
    seq.AppendInterval(0.1f)
        .Append(Tweens::LocalRotate(T(), {0, 0, 90}, 0.3f).SetEase(Ease::InQuad))
        .Append(Tweens::LocalRotate(T(), {0, 0, 80}, 0.15f).SetEase(Ease::Linear))
        .Append(Tweens::LocalRotate(T(), {0, 0, 90}, 0.15f).SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .Append(Tweens::LocalRotate(T(), {0, 0, 0}, 0.3f).SetEase(Ease::OutQuad));
    seq.SetLoops(eng::Tween::InfiniteLoops);
    int cycles = 0;
    seq.OnStepComplete([&] { ++cycles; });
    ASSERT_FLOAT_EQ(seq.Duration(false), 1.2f);

    auto z = [&] { return T().LocalEulerAngles().z; };
    StepTo(15);  // half way through the fall: 90 * 0.5^2
    EXPECT_NEAR(z(), 22.5f, 1e-3f);
    StepTo(24);  // fallen
    EXPECT_NEAR(z(), 90, Tolerance);
    StepTo(33);  // the top of the bounce
    EXPECT_NEAR(z(), 80, 1e-3f);
    StepTo(63);  // half way up from 90 with OutQuad: 90 * (1 - 0.75)
    EXPECT_NEAR(z(), 22.5f, 1e-3f);
    StepTo(72);  // second cycle begins at rest
    EXPECT_NEAR(z(), 0, Tolerance);
    EXPECT_EQ(cycles, 1);
    StepTo(72 + 24);
    EXPECT_NEAR(z(), 90, Tolerance);
    StepTo(72 * 5);
    EXPECT_EQ(cycles, 5);
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TweenTest, SequenceDelayAndNestedSequence) {
    eng::SceneObject* other = scene.CreateObject("Other");
    eng::Sequence& inner = Tweens::Sequence(*other);
    inner.Append(Tweens::LocalMoveY(other->GetTransform(), 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(other->GetTransform(), 0, 0.5f).SetEase(Ease::Linear));
    eng::Sequence& outer = Tweens::Sequence(*object);
    outer.Append(Tweens::LocalMoveX(T(), 1, 0.5f).SetEase(Ease::Linear)).Append(inner);
    outer.SetDelay(0.25f);
    eng::Ref<eng::Tween> handle(&outer);

    StepTo(15);
    EXPECT_NEAR(P().x, 0, Tolerance);
    StepTo(30);  // 0.25 s into the first step
    EXPECT_NEAR(P().x, 0.5f, Tolerance);
    EXPECT_NEAR(other->GetTransform().Position().y, 0, Tolerance);
    StepTo(60);  // 0.25 s into the inner sequence
    EXPECT_NEAR(P().x, 1, Tolerance);
    EXPECT_NEAR(other->GetTransform().Position().y, 1, Tolerance);
    StepTo(90);
    EXPECT_NEAR(other->GetTransform().Position().y, 1, Tolerance);
    StepTo(105);
    EXPECT_NEAR(other->GetTransform().Position().y, 0, Tolerance);
    EXPECT_FALSE(handle) << "finished and let go";
}

TEST_F(TweenTest, SequenceRefusesTweensItCannotOwn) {
    auto& running = Tweens::MoveX(T(), 1, 1.0f);
    Step(2);
    eng::Sequence& seq = Tweens::Sequence(*object);
    seq.AppendInterval(1.0f);
    seq.Append(running);  // already playing
    seq.Append(seq);      // itself
    EXPECT_EQ(Warnings(), 2);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_FALSE(running.IsNested());

    auto& late = Tweens::MoveY(T(), 1, 1.0f);
    Step();
    seq.Append(late);  // the sequence has started
    EXPECT_EQ(Warnings(), 3);
    EXPECT_FALSE(late.IsNested());
}

// Played back the way it came, a callback on a loop boundary runs once per pass over it and
// one inside the loop runs on the way back too.
TEST_F(TweenTest, YoyoSequenceReplaysBackwardsAndRunsEachCallbackOncePerPass) {
    std::vector<int> endFrames;
    std::vector<int> midFrames;
    eng::Sequence& seq = Tweens::Sequence(*object);
    seq.Append(Tweens::MoveX(T(), 1, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { midFrames.push_back(Frame()); })
        .AppendCallback([&] { endFrames.push_back(Frame()); });
    seq.SetLoops(2, eng::LoopType::Yoyo);
    StepTo(45);
    EXPECT_NEAR(P().x, 0.5f, Tolerance);
    StepTo(70);
    EXPECT_NEAR(P().x, 0, Tolerance);
    EXPECT_EQ(endFrames, std::vector<int>{30});
    EXPECT_EQ(midFrames, (std::vector<int>{15, 45}));
}
