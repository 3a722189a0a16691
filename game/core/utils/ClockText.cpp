/*
 * Formats seconds as MM:SS, or HH:MM:SS from one hour up; negative input shows as 00:00.
 */
#include "game/core/utils/ClockText.h"

namespace game {

std::string ClockText::GetFormatTime(int64_t timeSec) {
    if (timeSec < 0) timeSec = 0;
    const int64_t hours = timeSec / 3600;
    // For 3725 seconds, hours is 1 and rest is 125, giving 01:02:05.
    const int64_t rest = timeSec - hours * 3600;
    if (timeSec < 3600) return GetTwoDigit(rest / 60) + ":" + GetTwoDigit(rest % 60);
    return GetTwoDigit(hours) + ":" + GetTwoDigit(rest / 60) + ":" + GetTwoDigit(rest % 60);
}

std::string ClockText::GetTwoDigit(int64_t num) {
    return num < 10 ? "0" + std::to_string(num) : std::to_string(num);
}

}  // namespace game
