#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

class Sequence;
class TweenManager;

// How a tween with several loops goes into its next loop: from the start again, back the way it
// came, or on from where it ended (each loop adds the whole change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// A timed change bound to a target object: a single value change (ValueTween) or a timeline of
// them (Sequence). Tweens belong to their TweenManager, which advances them in AfterUpdate and
// deletes them once they are killed or complete, so keep a Ref<Tween> across frames. When the
// target is destroyed the tween is killed without running any callback.
//
// A tween takes its start value when it starts (its first frame after the delay), not when it is
// made, so the steps of a sequence start from where the step before left the target. A tween
// made during a frame starts counting on the next one.
class Tween : public Object {
  public:
    using Callback = std::function<void()>;
    static constexpr int InfiniteLoops = -1;

    ~Tween() override;

    // Settings. Delay and loops are fixed once the tween has started or sits in a sequence.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once, InfiniteLoops (-1) never ends. Sequences loop Incremental as Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the unscaled clock (pause menus, dialogs while the game is slowed).
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnUpdate(Callback callback);

    // Control; tweens inside a sequence are controlled through the sequence.
    void Pause();
    void Play();
    // With complete, the tween jumps to its end values (an endless one to the end of its current
    // loop) and runs OnComplete once; the callbacks placed inside a sequence are skipped.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsNested() const { return parent_ != nullptr; }
    // Seconds played, without the delay, over all loops so far.
    float Elapsed() const;
    // One loop, or all of them (infinity for an endless tween).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const { return loops_; }
    int CompletedLoops() const;
    Ease GetEase() const { return ease_; }
    LoopType GetLoopType() const { return loopType_; }
    Object* Target() const { return target_.Get(); }

  protected:
    using Ticks = int64_t;               // microseconds: sums of step lengths stay exact
    static constexpr Ticks Before = -1;  // a position ahead of the start

    Tween(TweenManager& manager, Object& target, Ease ease);

    static Ticks ToTicks(double seconds);
    static double ToSeconds(Ticks ticks) { return static_cast<double>(ticks) / 1e6; }

    virtual Ticks LoopTicks() const = 0;
    // Shows the loop's local time moving from `from` to `to` (either way; Before or past the end
    // are allowed). Runs the callbacks passed on the way when fire is set.
    virtual void Render(Ticks from, Ticks to, int64_t loopIndex, bool fire) = 0;
    virtual bool SupportsIncrementalLoops() const { return true; }

    bool TargetAlive() const { return static_cast<bool>(target_); }
    // Runs a callback unless the tween was killed or its target is gone; answers whether the
    // tween may go on.
    bool Fire(const Callback& callback);
    bool Halted() const;
    // Kills the whole tween (its outermost sequence) without running anything.
    void KillSilently();
    bool HasStarted() const;
    TweenManager& Manager() const { return *manager_; }
    Ticks FullTicks() const;  // all loops, or -1 when endless

    Ease ease_;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;

  private:
    friend class Sequence;
    friend class TweenManager;

    Tween& Root();
    const Tween& Root() const;
    Ticks Position() const;
    bool Configurable(const char* what) const;
    void Advance(double seconds);
    void Goto(Ticks position, bool fire);
    void GotoLoopPoint(int64_t loop, Ticks local, bool fire);
    void RenderLoop(Ticks from, Ticks to, int64_t loop, bool fire);

    TweenManager* manager_;
    Ref<Object> target_;
    Tween* parent_ = nullptr;  // the sequence that owns this tween
    Callback onComplete_;
    Callback onStepComplete_;
    Callback onUpdate_;
    Ticks delay_ = 0;
    int loops_ = 1;
    int64_t curLoop_ = 0;
    Ticks curLocal_ = Before;
    double elapsedSeconds_ = 0;  // delay included
    int64_t createdFrame_;
    bool unscaled_ = false;
    bool playing_ = true;
    bool killed_ = false;
    bool completeFired_ = false;
};

}  // namespace eng
