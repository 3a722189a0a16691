#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"

namespace eng {

// What one started routine waits for. Shared by the routine and every routine it awaits, so
// the runner always resumes the innermost one.
struct RoutineState {
    enum class Wait { None, Seconds, RealSeconds, NextFrame, Condition };

    std::coroutine_handle<> resumePoint;
    Wait wait = Wait::None;
    double remaining = 0;
    std::function<bool()> condition;
    // The frame the routine suspended in; waiting counts from the frame after it.
    int64_t suspendedFrame = 0;
};

}  // namespace eng
