#pragma once
#include <cstdint>

namespace eng {

// Where one frame's main-thread time went, in nanoseconds. The first three are CPU time of the
// main thread and do not overlap: CPU time inside GL during the update or the drawing counts as
// driver only (and is only told apart while DriverTime measures; otherwise driver is 0 and the
// GL calls count where they were made). wall is the whole frame by the clock, waits included.
struct FrameTimes {
    int64_t update = 0;  // every phase of the frame but drawing: input, physics, components, tweens
    int64_t draw = 0;    // building the draw work: culling, sorting, batching, vertex generation
    int64_t driver = 0;  // inside GL calls and the buffer swap
    int64_t wall = 0;

    int64_t Own() const { return update + draw; }
};

}  // namespace eng
