/*
 * Checks how tweens end early: by Kill with or without completion, from their own callbacks,
 * through the loss of a target, and in bulk. Tests start tweens on scene objects, advance to a
 * frame with StepTo, end them and advance again to see that nothing more moves or calls back. Refs
 * to tweens show when an ended tween has been released. Frames last 1/60 s, so frame 30 is half a
 * second.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Services.h"
#include "engine/core/Wiring.h"

using eng::Ease;
using eng::Tweens;
using namespace test;

namespace {

// Something a fade works on.
class Fader : public eng::Component {
    ENG_COMPONENT("Fader")
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

  private:
    float alpha_ = 1;
};

// A sequence with a callback inside and every outer callback counted.
struct Watched {
    // The sequence's callbacks hold references to these counters, so a Watched must outlive the
    // sequence it is passed to.
    int inner = 0;
    int updates = 0;
    int completes = 0;
};

// Lasts two seconds: x goes to 6 in the first, the inner callback runs at frame 60, and y goes to
// 2 in the second. At frame 30 that gives x = 3, y = 0 and no inner call.
eng::Sequence& WatchedSequence(eng::SceneObject& object, Watched& w) {
    eng::Transform& t = object.GetTransform();
    eng::Sequence& seq = Tweens::Sequence(object);
    seq.Append(Tweens::MoveX(t, 6, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&w] { ++w.inner; })
        .Append(Tweens::MoveY(t, 2, 1.0f).SetEase(Ease::Linear));
    seq.OnUpdate([&w] { ++w.updates; }).OnComplete([&w] { ++w.completes; });
    return seq;
}

}  // namespace

TEST_F(TweenTest, KillStopsWhereItStandsAndRunsNothing) {
    Watched w;
    eng::Ref<eng::Tween> seq(&WatchedSequence(*object, w));
    StepTo(30);
    seq->Kill();
    // Asked before another frame runs, while the Ref still reaches the killed tween; by the end of
    // the test the Ref is empty.
    EXPECT_FALSE(seq->IsActive());
    // Taken after Kill, so any later update would show as a difference.
    int updates = w.updates;
    StepTo(120);
    EXPECT_NEAR(P().x, 3, Tolerance);
    EXPECT_NEAR(P().y, 0, Tolerance);
    EXPECT_EQ(w.updates, updates);
    EXPECT_EQ(w.completes, 0);
    EXPECT_FALSE(seq);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    Watched w;
    eng::Sequence& seq = WatchedSequence(*object, w);
    StepTo(30);
    // At frame 30 the y step has not begun, yet completing carries it to its end as well.
    seq.Kill(true);
    EXPECT_NEAR(P().x, 6, Tolerance);
    EXPECT_NEAR(P().y, 2, Tolerance);
    EXPECT_EQ(w.completes, 1);
    EXPECT_EQ(w.inner, 0) << "callbacks inside a sequence are skipped";
    // Killing an already finished sequence again must not report completion a second time.
    seq.Kill(true);
    Step(120);
    EXPECT_EQ(w.completes, 1);

    // Still in its delay: it ends all the same.
    int done = 0;
    auto& delayed = Tweens::MoveZ(T(), 4, 1.0f).SetDelay(5).OnComplete([&] { ++done; });
    // One frame into a five-second delay, so the move itself has not started when it is killed.
    Step();
    delayed.Kill(true);
    EXPECT_NEAR(P().z, 4, Tolerance);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweenMayKillItselfAndMakeNewTweensFromItsCallbacks) {
    auto& self = Tweens::MoveX(T(), 1, 1.0f).SetEase(Ease::Linear);
    self.OnUpdate([&self, this] {
        // x reaches 0.5 at frame 30. Without the tolerance, a value rounded just below it would
        // put the kill off by a frame and leave x near 0.517.
        if (P().x >= 0.5f - Tolerance) self.Kill();
    });
    bool followed = false;
    eng::SceneObject* other = scene.CreateObject("Other");
    Tweens::MoveY(other->GetTransform(), 1, 0.25f).OnComplete([&, other] {
        Tweens::MoveY(other->GetTransform(), 3, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            followed = true;
        });
    });
    StepTo(60);
    EXPECT_NEAR(P().x, 0.5f, Tolerance);
    // The follow-up was made at frame 15 and starts on frame 16.
    EXPECT_NEAR(other->GetTransform().Position().y, 3, Tolerance);
    EXPECT_TRUE(followed);
    // Covers both ways out: the tween that killed itself and the two that ran to their end.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutCallbacks) {
    Watched w;
    eng::Ref<eng::Tween> seq(&WatchedSequence(*object, w));
    auto* fader = scene.CreateObject("Panel")->AddComponent<Fader>();
    int fadeDone = 0;
    eng::Ref<eng::Tween> fade(
        &Tweens::To(
             *fader, [fader] { return fader->Alpha(); }, [fader](float a) { fader->SetAlpha(a); }, 0, 1.0f)
             .OnComplete([&] { ++fadeDone; }));
    StepTo(30);
    int updates = w.updates;
    scene.DestroyImmediate(object);
    // Destroys only the component; its Panel object stays. The fade's getter and setter hold a
    // plain pointer to the fader, so the tween must end without calling either again.
    scene.DestroyImmediate(fader);
    Step(120);
    EXPECT_EQ(w.updates, updates);
    EXPECT_EQ(w.inner, 0);
    EXPECT_EQ(w.completes, 0);
    EXPECT_EQ(fadeDone, 0);
    EXPECT_FALSE(seq);
    EXPECT_FALSE(fade);
}

// The sequence belongs to one object but moves another; losing the other ends the sequence.
TEST_F(TweenTest, DestroyedTargetInsideASequenceKillsTheSequence) {
    eng::SceneObject* piece = scene.CreateObject("Piece");
    int completes = 0;
    int inner = 0;
    eng::Sequence& seq = Tweens::Sequence(*object);
    seq.Append(Tweens::MoveX(T(), 1, 0.5f))
        .Append(Tweens::MoveX(piece->GetTransform(), 1, 0.5f))
        .AppendCallback([&] { ++inner; });
    seq.OnComplete([&] { ++completes; });
    eng::Ref<eng::Tween> handle(&seq);
    // The first move ends at frame 30, so at frame 40 the sequence is in the middle of moving the
    // piece.
    StepTo(40);
    scene.DestroyImmediate(piece);
    StepTo(100);
    EXPECT_FALSE(handle);
    // Both counters only go up, so a sum of zero means neither callback ran.
    EXPECT_EQ(completes + inner, 0);
}

TEST_F(TweenTest, KillTweensOfOneTargetAndKillAll) {
    eng::SceneObject* other = scene.CreateObject("Other");
    int completes = 0;
    Tweens::MoveX(T(), 1, 1.0f).OnComplete([&] { ++completes; });
    Tweens::MoveY(T(), 1, 1.0f).OnComplete([&] { ++completes; });
    auto& kept = Tweens::MoveX(other->GetTransform(), 2, 1.0f).SetEase(Ease::Linear);
    StepTo(30);
    // The tweens were made on the transform but are found through its object. The result is the
    // number killed, and without the complete flag their OnComplete does not run.
    EXPECT_EQ(Tweens::KillTweensOf(*object), 2);
    EXPECT_TRUE(kept.IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 1);

    EXPECT_EQ(Tweens::KillAll(true), 1);
    // Completing moves the tween from halfway straight to its end value.
    EXPECT_NEAR(other->GetTransform().Position().x, 2, Tolerance);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, WithoutAManagerTweensAreMadeButNeverPlay) {
    // The manager is known in two places, the scene and the services, and has to leave both for
    // this test.
    tweens.Uninstall();
    eng::Services::Remove(tweens);
    eng::Wiring::Expect wiringError;
    // Still returns a usable tween, so callers need no null check; the missing manager shows up as
    // one wiring error and one warning.
    auto& idle = Tweens::MoveX(T(), 1, 0.1f);
    EXPECT_EQ(wiringError.Count(), 1);
    EXPECT_EQ(Warnings(), 1);
    // Far longer than the 0.1 s tween, which would have finished after about 6 frames.
    Step(30);
    EXPECT_EQ(P().x, 0);
    EXPECT_EQ(Tweens::KillAll(), 0);
    idle.Kill();
    // Puts the manager back in both places, undoing the start of the test.
    tweens.Install(scene);
    eng::Services::Install(tweens);
}
