#pragma once
#include <cstdint>
#include <string>

namespace game {

// Counts of seconds as clock texts for labels.
class ClockText {
  public:
    // "mm:ss" below an hour, "hh:mm:ss" from an hour on; negative counts as 0.
    static std::string GetFormatTime(int64_t timeSec);
    static std::string GetTwoDigit(int64_t num);
};

}  // namespace game
