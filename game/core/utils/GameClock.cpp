/*
 * Turns Unix instants into local wall-clock times and measures those in milliseconds, seconds or
 * days. Now takes the pinned instant if there is one, else the system clock, and sends either
 * through ToLocalTime, which alone adds the zone offset.
 */
#include "game/core/utils/GameClock.h"

#include <cmath>
#include <ctime>

namespace game {
namespace {

std::optional<int64_t>& PinnedClock() {
    static std::optional<int64_t> pinned;
    return pinned;
}

}  // namespace

int64_t GameClock::GetTotalMillionSeconds(LocalTime time) {
    return std::chrono::round<std::chrono::milliseconds>(time - startTime).count();
}

int64_t GameClock::GetCurrentTime() {
    return GetTotalMillionSeconds(Now());
}

int GameClock::GetDayByTs(int64_t ts) {
    // Single precision on purpose: the day counters already saved on devices were made this way.
    const float millis = static_cast<float>(ts);
    // Near 1.7e12 ms a float moves in steps of 131072 ms and this quotient in steps of 1/512 day,
    // so a time just before midnight can round into the next day.
    const float days = millis / static_cast<float>(MillisPerDay);
    return static_cast<int>(std::floor(days));
}

int64_t GameClock::ConvertDateTimeToLong(LocalTime time) {
    // Uses the zone's offset of 1970, not today's: with +1 h then and +2 h now, the result is Unix
    // time plus 3600.
    const LocalTime localEpoch = ToLocalTime(std::chrono::system_clock::time_point{});
    return std::chrono::duration_cast<std::chrono::seconds>(time - localEpoch).count();
}

GameClock::LocalTime GameClock::ToLocalTime(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(instant));
    std::tm local{};
    long offsetSeconds = 0;
    // If the conversion fails the offset stays 0, which gives UTC.
    if (localtime_r(&seconds, &local)) offsetSeconds = local.tm_gmtoff;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch());
    return LocalTime{sinceEpoch + std::chrono::seconds(offsetSeconds)};
}

GameClock::LocalTime GameClock::Now() {
    if (const auto& pinned = PinnedClock()) {
        return ToLocalTime(std::chrono::system_clock::time_point{std::chrono::milliseconds(*pinned)});
    }
    return ToLocalTime(std::chrono::system_clock::now());
}

void GameClock::SetClockForTests(std::optional<int64_t> unixMillis) {
    PinnedClock() = unixMillis;
}

}  // namespace game
