#pragma once
#include <GLES3/gl3.h>

#include <deque>

namespace eng {

// Keeps the main thread from running more than a couple of frames ahead of the GPU. GL queues
// work and returns at once, so without a limit the CPU can pile up many frames of drawing and
// then pay for all of them at the next call that must wait (a read-back of the coverage meter,
// a screenshot) as one long hitch. A fence after every frame, and a wait on the one from
// MaxFramesInFlight frames ago, spreads that wait evenly over the frames instead and keeps the
// delay from a touch to the picture short. A swap with vsync throttles similarly on most
// drivers; offscreen, nothing else does.
class FramePacer {
  public:
    static constexpr size_t MaxFramesInFlight = 2;

    FramePacer() = default;
    ~FramePacer() { Release(); }
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // After the frame's last GL call (the swap).
    void EndFrame();
    // Deletes the fences; before the context goes.
    void Release();

  private:
    std::deque<GLsync> fences_;
};

}  // namespace eng
