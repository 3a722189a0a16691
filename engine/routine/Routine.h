#pragma once
#include <concepts>
#include <utility>

#include "engine/core/Coroutine.h"

namespace eng {

struct RoutineState;
class RoutineWait;

// Something a routine can wait on by pointer: an HTTP request, a scene load, a tween...
template <class P>
concept DonePointer = requires(const P& p) {
    { p->IsDone() } -> std::convertible_to<bool>;
    { !p } -> std::convertible_to<bool>;
};

template <DonePointer P>
RoutineWait Await(P pointer);

// A coroutine run by the RoutineRunner on behalf of a component:
//
//     Routine Flash() { Show(); co_await Wait(0.15f); Hide(); }
//     StartRoutine(*this, Flash());
//
// It waits with Wait, WaitRealtime, NextFrame, Until, While and Await (RoutineWait.h), can
// co_await another Routine (which runs inside it) and can co_await a pointer to anything with
// IsDone(). Nothing runs until it is started or awaited; a routine never started is dropped
// with its Routine object. Take parameters by value: the frame keeps its own copies, while a
// reference (or a lambda's capture) would be read long after the caller's frame is gone.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // co_await on a pointer to anything with IsDone() waits until it is done (or gone).
        template <class T>
        decltype(auto) await_transform(T&& awaited) {
            if constexpr (DonePointer<std::remove_cvref_t<T>>) {
                return Await(std::forward<T>(awaited));
            } else {
                return std::forward<T>(awaited);
            }
        }
    };

    // A nested routine: runs inside the one that awaits it, which goes on when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool Done() const { return handle_ && handle_.done(); }
    Handle GetHandle() const { return handle_; }

    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace eng

#include "engine/routine/RoutineWait.h"
