#include "engine/app/FrameRateCap.h"

#include <algorithm>

namespace eng {

void FrameRateCap::SetTarget(int framesPerSecond) {
    target_ = std::max(framesPerSecond, 0);
    frameStart_ = -1;
}

double FrameRateCap::WaitAfterFrame(double now) {
    if (target_ <= 0) return 0;
    const double period = 1.0 / target_;
    // The first capped frame is counted from its end.
    if (frameStart_ < 0) frameStart_ = now;
    double next = frameStart_ + period;
    if (now > next + period) next = now;
    frameStart_ = next;
    return std::max(0.0, next - now);
}

}  // namespace eng
