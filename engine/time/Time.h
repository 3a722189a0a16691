#pragma once
#include <cstdint>

namespace eng {

// The frame clocks. The engine advances them once a frame; everything else reads them.
class Time {
  public:
    static constexpr float FixedDeltaTime = 0.02f;

    static float DeltaTime() { return deltaTime_; }  // scaled
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float TimeSinceStart() { return time_; }  // scaled, advanced by DeltaTime
    static float UnscaledTime() { return unscaledTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Real seconds since the engine started, read from the wall clock (even between frames),
    // except in fixed-frame-time mode, where it follows the frames so tests are repeatable.
    static double RealtimeSinceStartup();
    static int64_t FrameCount() { return frameCount_; }

    // Tests: every frame lasts exactly this long (0 turns the mode off).
    static void SetFixedFrameTime(float seconds) { fixedFrameTime_ = seconds; }
    static float FixedFrameTime() { return fixedFrameTime_; }

    // Engine side.
    static void Reset();
    // Advances the clocks by one frame of the given real length (clamped so a long stall does not
    // make the game jump) and answers the unscaled step used.
    static float BeginFrame(float realSeconds);
    // The scaled time the fixed steps have reached; used by the frame loop.
    static float& FixedTimeAccumulator() { return fixedAccumulator_; }

  private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float time_ = 0;
    static inline float unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline float fixedFrameTime_ = 0;
    static inline float fixedAccumulator_ = 0;
    static inline double fixedModeRealtime_ = 0;
};

}  // namespace eng
