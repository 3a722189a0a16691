#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Destroying a suspended frame runs the destructors of its locals, and of any routine it was
// awaiting, innermost first.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; an exception escaping a routine is a bug with no safe way on.
    Log::Error("routine: an exception escaped a routine");
    std::terminate();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    std::coroutine_handle<> next = finished.promise().continuation;
    return next ? next : std::noop_coroutine();
}

bool Routine::Awaiter::await_ready() const noexcept {
    if (!child || child.done()) return true;
    if (child.promise().state) {
        Log::Error("routine: a routine that is already running cannot be awaited");
        return true;
    }
    return false;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

}  // namespace eng
