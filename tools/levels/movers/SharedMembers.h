#pragma once
#include <string>

#include "tools/levels/MoverMember.h"

namespace levels {

// Members several kinds of moving part take alike, with the same limits.
class SharedMembers {
  public:
    // Quickens the part's motion: 1 is its own pace.
    static MoverMember Speed(std::string note = "");
    // A rail, shaft or plank, world units.
    static MoverMember Length();
    // A pause in seconds.
    static MoverMember Wait(float fallback);
    // Turns the part the other way.
    static MoverMember Left();
};

}  // namespace levels
