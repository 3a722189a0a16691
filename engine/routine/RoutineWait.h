#pragma once
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineState.h"

namespace eng {

// What a routine co_awaits to let frames pass. Time waits count from the frame after the one
// the routine paused in, and resume in the runner's AfterUpdate.
class RoutineWait {
  public:
    // A condition already met goes on at once, without waiting for a frame.
    bool await_ready() const;
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

  private:
    friend RoutineWait Wait(float seconds);
    friend RoutineWait WaitRealtime(float seconds);
    friend RoutineWait NextFrame();
    friend RoutineWait Until(std::function<bool()> condition);

    RoutineWait(RoutineState::Wait kind, double seconds, std::function<bool()> condition)
        : kind_(kind), seconds_(seconds), condition_(std::move(condition)) {}

    RoutineState::Wait kind_;
    double seconds_;
    std::function<bool()> condition_;
};

// Scaled seconds: stands still while the time scale is 0. Zero or less waits one frame.
RoutineWait Wait(float seconds);
// Real seconds, whatever the time scale.
RoutineWait WaitRealtime(float seconds);
RoutineWait NextFrame();
// Checked once a frame until it answers true.
RoutineWait Until(std::function<bool()> condition);
// Checked once a frame until it answers false.
RoutineWait While(std::function<bool()> condition);

// Until the pointed-to object (raw pointer, shared_ptr or Ref) is done, or the pointer is empty.
template <DonePointer P>
RoutineWait Await(P pointer) {
    return Until([pointer = std::move(pointer)] { return !pointer || pointer->IsDone(); });
}

}  // namespace eng
