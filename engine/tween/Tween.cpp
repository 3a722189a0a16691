/*
 * Keeps a tween's place as a loop index and a local tick, and moves it on request. Advance turns
 * elapsed seconds into a position, Goto splits that into loop and local time, GotoLoopPoint walks
 * through the loops between, and RenderLoop mirrors Yoyo loops before calling the subclass's
 * Render. User callbacks can kill the tween at nearly any step, so the movement code checks Halted
 * after them and stops. Killing just sets a flag on the root; it deletes nothing here.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace eng {

Tween::Tween(TweenManager& manager, Object& target, Ease ease)
    : ease_(ease), manager_(&manager), target_(&target), createdFrame_(Time::FrameCount()) {}

Tween::~Tween() {
    MarkDead();
}

Tween::Ticks Tween::ToTicks(double seconds) {
    // Written as a negation so that NaN also becomes 0, along with negative values.
    if (!(seconds > 0)) return 0;
    return std::llround(seconds * 1e6);
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

const Tween& Tween::Root() const {
    const Tween* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Tween::Configurable(const char* what) const {
    if (parent_) {
        Log::Warning(std::string("tween: ") + what + " ignored on a tween inside a sequence");
        return false;
    }
    if (HasStarted()) {
        Log::Warning(std::string("tween: ") + what + " ignored on a tween that has started");
        return false;
    }
    return true;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Configurable("SetDelay")) delay_ = ToTicks(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!Configurable("SetLoops")) return *this;
    if (loops == 0 || loops < InfiniteLoops) {
        Log::Warning("tween: loop count " + std::to_string(loops) + " read as 1");
        loops = 1;
    }
    if (type == LoopType::Incremental && !SupportsIncrementalLoops()) type = LoopType::Restart;
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Unlike delay and loops, this is dropped without a warning after the start, and is still
    // accepted on a nested tween that has not started.
    if (!HasStarted()) relative_ = relative;
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (parent_) {
        Log::Warning("tween: Pause ignored on a tween inside a sequence");
        return;
    }
    playing_ = false;
}

void Tween::Play() {
    if (parent_) {
        Log::Warning("tween: Play ignored on a tween inside a sequence");
        return;
    }
    playing_ = true;
}

void Tween::Kill(bool complete) {
    if (parent_) {
        Log::Warning("tween: Kill ignored on a tween inside a sequence; kill the sequence");
        return;
    }
    if (killed_) return;
    if (!complete || !TargetAlive()) {
        killed_ = true;
        return;
    }
    // Remembered before the flag is set below, so a tween that has already run OnComplete does not
    // run it again.
    bool alreadyComplete = completeFired_;
    // An endless tween has no final position, so it finishes the loop it is in. With zero length
    // it takes the other branch, where Goto turns it into a single loop.
    if (loops_ == InfiniteLoops && LoopTicks() > 0) {
        GotoLoopPoint(curLoop_, LoopTicks(), false);
    } else {
        Goto(FullTicks() < 0 ? 0 : FullTicks(), false);
    }
    if (killed_) return;  // a target inside went away on the way
    // Set before the callback runs, so a Kill made from inside it returns at once. The callback is
    // called directly because Fire refuses a killed tween.
    killed_ = true;
    completeFired_ = true;
    if (!alreadyComplete && onComplete_ && TargetAlive()) {
        Callback callback = onComplete_;
        callback();
    }
}

void Tween::KillSilently() {
    // The flag goes on the outermost sequence, since that is where Halted and IsActive look for
    // it.
    Root().killed_ = true;
}

bool Tween::Halted() const {
    return Root().killed_;
}

bool Tween::IsActive() const {
    return !Root().killed_;
}

bool Tween::IsPlaying() const {
    const Tween& root = Root();
    return !root.killed_ && root.playing_ && !root.IsComplete();
}

bool Tween::HasStarted() const {
    // Elapsed time includes the delay, so a root tween counts as started while still waiting. A
    // nested tween is moved by Goto without Advance, so its position has to be tested too.
    return elapsedSeconds_ > 0 || curLoop_ > 0 || curLocal_ != Before;
}

Tween::Ticks Tween::FullTicks() const {
    return loops_ < 0 ? -1 : LoopTicks() * loops_;
}

Tween::Ticks Tween::Position() const {
    return curLoop_ * LoopTicks() + curLocal_;
}

bool Tween::IsComplete() const {
    // The end is held as the last loop at full length: three loops of 1 s finish at loop 2, local
    // 1 s, not at loop 3, local 0.
    return loops_ > 0 && curLoop_ == loops_ - 1 && curLocal_ == LoopTicks();
}

float Tween::Elapsed() const {
    Ticks position = curLoop_ * LoopTicks() + (curLocal_ < 0 ? 0 : curLocal_);
    return static_cast<float>(ToSeconds(position));
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(ToSeconds(LoopTicks()));
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(ToSeconds(FullTicks()));
}

float Tween::Delay() const {
    return static_cast<float>(ToSeconds(delay_));
}

int Tween::CompletedLoops() const {
    if (IsComplete()) return loops_;
    return static_cast<int>(curLoop_);
}

bool Tween::Fire(const Callback& callback) {
    if (Halted()) return false;
    if (!callback) return true;
    if (!TargetAlive()) {
        KillSilently();
        return false;
    }
    // A copy, so the callback may replace itself (or the tween's other callbacks) while it runs.
    Callback run = callback;
    run();
    return !Halted();
}

void Tween::Advance(double seconds) {
    elapsedSeconds_ += seconds;
    // The running total is converted afresh on each call, so rounding does not build up. With 0.3
    // s elapsed and a 0.5 s delay the position is -200000 and nothing is shown yet.
    Ticks position = ToTicks(elapsedSeconds_) - delay_;
    if (position < 0) return;
    Goto(position, true);
}

void Tween::Goto(Ticks to, bool fire) {
    const Ticks loop = LoopTicks();
    if (loops_ < 0 && loop <= 0) {
        // An endless loop of nothing would spin for ever within one frame.
        Log::Warning("tween: an endless tween of zero length plays once");
        loops_ = 1;
    }
    const Ticks full = FullTicks();
    if (to < 0) to = Before;
    if (full >= 0 && to > full) to = full;

    int64_t targetLoop = 0;
    Ticks targetLocal = Before;
    if (to == Before) {
        targetLoop = 0;
    } else if (loop <= 0 || (full >= 0 && to >= full)) {
        targetLoop = loops_ - 1;
        targetLocal = loop;
    } else {
        // With three 1 s loops, 2.5 s becomes loop 2, local 0.5 s. Moving forward to 2 s gives
        // loop 2, local 0; moving back to it gives loop 1, local 1 s.
        targetLoop = to / loop;
        targetLocal = to % loop;
        // Going back onto a loop boundary stops at the end of the earlier loop.
        if (targetLocal == 0 && targetLoop > 0 && to < Position()) {
            --targetLoop;
            targetLocal = loop;
        }
    }
    GotoLoopPoint(targetLoop, targetLocal, fire);
    if (Halted()) return;
    if (fire && !Fire(onUpdate_)) return;
    if (!IsComplete()) {
        // Leaving the end arms completion again, so a child rewound by a looping sequence can
        // complete once more on the next pass.
        completeFired_ = false;
        return;
    }
    if (!fire || completeFired_) return;
    completeFired_ = true;
    // GotoLoopPoint reports the loops it leaves behind; the last loop is never left, so its step
    // callback runs here, ahead of OnComplete.
    if (!Fire(onStepComplete_)) return;
    Fire(onComplete_);
}

// Crosses loops one at a time so that each is played to its edge. curLoop_ and curLocal_ are
// updated along the way, which leaves them at the last point reached if a callback kills the
// tween.
void Tween::GotoLoopPoint(int64_t loop, Ticks local, bool fire) {
    if (curLoop_ == loop && curLocal_ == local) return;
    const Ticks length = LoopTicks();
    while (curLoop_ < loop) {
        RenderLoop(curLocal_, length, curLoop_, fire);
        if (Halted()) return;
        curLocal_ = length;
        if (fire && !Fire(onStepComplete_)) return;
        ++curLoop_;
        if (loopType_ == LoopType::Yoyo) {
            // The turn of a Yoyo is one shared point, already shown by the loop just ended.
            // Starting from 0 rather than Before keeps a sequence callback placed there from
            // running twice.
            curLocal_ = 0;
        } else {
            // Back to the start of the new loop without running anything on the way.
            RenderLoop(length, Before, curLoop_, false);
            if (Halted()) return;
            curLocal_ = Before;
        }
    }
    while (curLoop_ > loop) {
        RenderLoop(curLocal_, Before, curLoop_, fire);
        if (Halted()) return;
        --curLoop_;
        if (loopType_ != LoopType::Yoyo) {
            // The earlier loop is first brought to its end silently, so it can be played backwards
            // from there. A Yoyo already stands at that point.
            RenderLoop(Before, length, curLoop_, false);
            if (Halted()) return;
        }
        curLocal_ = length;
    }
    RenderLoop(curLocal_, local, curLoop_, fire);
    if (!Halted()) curLocal_ = local;
}

void Tween::RenderLoop(Ticks from, Ticks to, int64_t loop, bool fire) {
    // Odd loops run mirrored: for a length of 1000000, a move from 0 to 300000 is rendered as
    // 1000000 to 700000. Before turns into one tick past the end, which Render must accept.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        const Ticks length = LoopTicks();
        from = length - from;
        to = length - to;
    }
    Render(from, to, loop, fire);
}

}  // namespace eng
