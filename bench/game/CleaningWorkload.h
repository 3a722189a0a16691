#pragma once
#include <nlohmann/json.hpp>

namespace scenarios {

// The cleaning workload of the side-by-side run with the peer engine, on the engine alone: a
// 512 x 512 render target receives 20 soft stamps a frame from a brush moving over it, and its
// coverage is read five times a second (the meter's one-draw reduction, read back without a
// stall). Each frame's main-thread CPU time and wall time, at 60 fixed frames a second.
nlohmann::json CleaningWorkload(int width, int height);

}  // namespace scenarios
