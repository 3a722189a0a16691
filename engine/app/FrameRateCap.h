#pragma once

namespace eng {

// Holds the frames to a target rate in real time, as a phone game asks of its platform: after each
// frame it answers how long to wait before the next may start. Frame starts are kept a period
// apart from one another rather than from the end of each frame, so the rate holds on average;
// a frame that ran more than a period late starts the count again instead of hurrying the
// frames after it.
class FrameRateCap {
  public:
    // Frames a second; 0 or less leaves the frames uncapped (a vsynced swap still paces them).
    void SetTarget(int framesPerSecond);
    int Target() const { return target_; }

    // Seconds to wait before the next frame, given the real time (seconds, a steady clock) at
    // which this frame ended.
    double WaitAfterFrame(double now);

  private:
    int target_ = 0;
    // When the frame now ending was due to start; below 0 before the first capped frame.
    double frameStart_ = -1;
};

}  // namespace eng
