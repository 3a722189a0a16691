#pragma once
#include <time.h>

#include <chrono>
#include <cstdint>

namespace eng {

// CPU time the main thread spends inside the graphics driver (GL calls and the buffer swap), so
// a frame's cost can be split between our own work and the driver's. The graphics layer wraps
// its entry points in a Scope; scopes nest and only the outermost one counts, so a draw that
// binds, uploads and draws is measured once. Reading the thread's CPU clock costs about a
// quarter of a microsecond, so scopes only measure while a benchmark asks for it. GL is only
// ever called from the main thread.
class DriverTime {
  public:
    static void SetMeasuring(bool measuring) { measuring_ = measuring; }
    static bool Measuring() { return measuring_; }
    static int64_t TotalNanoseconds() { return total_; }

    class Scope {
      public:
        Scope() : counted_(measuring_) {
            if (counted_ && depth_++ == 0) start_ = ThreadCpuNanoseconds();
        }
        ~Scope() {
            if (counted_ && --depth_ == 0) total_ += ThreadCpuNanoseconds() - start_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        bool counted_;
    };

    // CPU time of the calling thread: time it waits (for the GPU, for the disk) is not in it.
    static int64_t ThreadCpuNanoseconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    static int64_t WallNanoseconds() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

  private:
    static inline bool measuring_ = false;
    static inline int64_t total_ = 0;
    static inline int64_t start_ = 0;
    static inline int depth_ = 0;
};

}  // namespace eng
