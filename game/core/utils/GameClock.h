#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace game {

// The game's clock: the device's local wall clock, not UTC: milliseconds from 1970-01-01 00:00
// on the local calendar, i.e. Unix time shifted by the time-zone offset in force. Stored times
// (record creation, trial skins) and the ad pacing all count on this scale, so it jumps when the
// user changes the clock or the zone, exactly as the saved data expects.
class GameClock {
  public:
    // A date-time on the local calendar, with no zone attached.
    using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

    // 1970-01-01 00:00:00 on the local calendar; every local time is measured from it.
    static constexpr LocalTime startTime{};

    static constexpr int64_t MillisPerDay = 86400000;

    // Milliseconds from startTime to the time, rounded to the nearest millisecond.
    static int64_t GetTotalMillionSeconds(LocalTime time);
    // Now on the local clock, in milliseconds.
    static int64_t GetCurrentTime();
    // Day number of a local-clock time, computed in single precision as the saved day counters
    // were, so it can be a few minutes off midnight; two times of one day away from midnight agree.
    static int GetDayByTs(int64_t ts);
    // Whole seconds from the Unix epoch, as seen on the local calendar, to the local time.
    static int64_t ConvertDateTimeToLong(LocalTime time);

    // The local date-time of a Unix instant, with the zone's offset at that instant.
    static LocalTime ToLocalTime(std::chrono::system_clock::time_point instant);
    static LocalTime Now();

    // Tests pin the clock to a Unix instant in milliseconds; none gives the real clock back.
    // The zone is still applied, so a pinned instant reads differently under another TZ.
    static void SetClockForTests(std::optional<int64_t> unixMillis);
};

}  // namespace game
