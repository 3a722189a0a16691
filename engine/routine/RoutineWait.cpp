/*
 * Builds the waits a routine can co_await and records them when it pauses. Each builder packs a
 * kind, seconds and a condition into a RoutineWait; await_suspend copies them into the
 * RoutineState shared with the runner, which decides from it when to resume.
 */
#include "engine/routine/RoutineWait.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace eng {

bool RoutineWait::await_ready() const {
    return kind_ == RoutineState::Wait::Condition && condition_ && condition_();
}

void RoutineWait::await_suspend(Routine::Handle handle) {
    RoutineState* state = handle.promise().state;
    if (!state) {
        // Only a routine started by a runner (or awaited by one) can wait; this one never resumes
        // and goes with its Routine object.
        Log::Error("routine: a routine that was not started cannot wait");
        return;
    }
    // This may be a nested routine's frame; the runner resumes it and not the outermost one.
    state->resumePoint = handle;
    state->wait = kind_;
    state->remaining = seconds_;
    state->condition = condition_;
    state->suspendedFrame = Time::FrameCount();
}

RoutineWait Wait(float seconds) {
    return RoutineWait(RoutineState::Wait::Seconds, seconds, nullptr);
}

RoutineWait WaitRealtime(float seconds) {
    return RoutineWait(RoutineState::Wait::RealSeconds, seconds, nullptr);
}

RoutineWait NextFrame() {
    return RoutineWait(RoutineState::Wait::NextFrame, 0, nullptr);
}

RoutineWait Until(std::function<bool()> condition) {
    if (!condition) condition = [] { return true; };
    return RoutineWait(RoutineState::Wait::Condition, 0, std::move(condition));
}

RoutineWait While(std::function<bool()> condition) {
    // Calling an empty std::function throws, so it must not reach the negating lambda; the wait
    // counts as met.
    if (!condition) return Until(nullptr);
    return Until([condition = std::move(condition)] { return !condition(); });
}

}  // namespace eng
