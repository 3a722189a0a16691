#include "engine/time/Time.h"

#include <chrono>

namespace eng {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point startPoint = Clock::now();
// A frame never counts for more than this, so a breakpoint or a stall does not throw objects
// across the screen.
constexpr float MaxFrameStep = 0.1f;
}  // namespace

double Time::RealtimeSinceStartup() {
    if (fixedFrameTime_ > 0) return fixedModeRealtime_;
    return std::chrono::duration<double>(Clock::now() - startPoint).count();
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    fixedAccumulator_ = 0;
    fixedModeRealtime_ = 0;
    startPoint = Clock::now();
}

float Time::BeginFrame(float realSeconds) {
    float step = fixedFrameTime_ > 0 ? fixedFrameTime_ : realSeconds;
    if (step < 0) step = 0;
    if (step > MaxFrameStep && fixedFrameTime_ <= 0) step = MaxFrameStep;
    unscaledDeltaTime_ = step;
    deltaTime_ = step * timeScale_;
    unscaledTime_ += step;
    time_ += deltaTime_;
    fixedModeRealtime_ += step;
    ++frameCount_;
    return step;
}

}  // namespace eng
