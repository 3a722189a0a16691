#pragma once
#include <cstddef>
#include <functional>

namespace eng {

// Graphics work that waits for the end of the frame: once the frame's own drawing is sent to the
// GPU (a flush), it runs, and then the frame is presented. Small draws of our own (a meter's
// reading) go there so that they reach the GPU right behind the frame's work: on the software
// renderer a draw submitted while its rasterizer threads sleep wakes every one of them (two
// kernel calls a thread, a tenth of a millisecond or more for the main thread), and while they
// draw the frame a draw queued behind it wakes nobody. On a phone's GPU it is one more small
// pass behind the frame's. The engine calls Run() right before the buffer swap. The queue is the
// engine run's (eng::RunState); with no run installed nothing would ever run the work, so adding
// is a wiring error and the work is dropped.
class PresentQueue {
  public:
    // `owner` is whatever the work acts on; it cancels its work before it goes.
    static void Add(const void* owner, std::function<void()> work);
    static void Cancel(const void* owner);
    // Sends the frame's drawing on (when anything is queued) and runs the queued work in the
    // order it came; work added while it runs waits for the next frame.
    static void Run();
    // Drops everything queued (the context is going).
    static void Clear();
    // How much work waits.
    static size_t Count();
};

}  // namespace eng
