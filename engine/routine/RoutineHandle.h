#pragma once
#include <cstdint>

namespace eng {

// Names one started routine, to stop it or ask whether it still runs. Empty when the routine
// could not start.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace eng
