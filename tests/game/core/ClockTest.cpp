/*
 * Checks how Utils turns the clock into local milliseconds, whole seconds and day numbers. Local
 * time here is Unix time plus the zone's offset, so the results depend on the process's TZ and on
 * the clock Utils reads. The fixture's tests set both as needed, zone first, and TearDown puts
 * them back because they are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/core/Utils.h"

namespace {

using game::Utils;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int64_t Nov14Utc = 1699920000000;  // 2023-11-14 00:00 UTC, day 19675
constexpr int64_t Hour = 3600000;
constexpr int64_t Minute = 60000;

// Runs a test under a given zone and puts the process's zone back afterwards.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The text is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            // A TZ that was not set has to be removed again: an empty value would not mean the
            // same as none, which selects the system's own zone.
            unsetenv("TZ");
        }
        tzset();
        Utils::SetClockForTests(std::nullopt);
    }
    // POSIX zone texts count hours west of Greenwich, so TST-2 lies two hours east and TST+5 five
    // hours west. tzset makes the C library take up the changed variable.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

  private:
    std::optional<std::string> savedTz_;
};

TEST_F(ClockTest, CurrentTimeIsUnixTimeShiftedByTheZoneOffsetInForce) {
    struct Case {
        const char* zone;
        int64_t unixMillis;
        int64_t expectedLocal;
    };
    const Case cases[] = {
        {"UTC0", 0, 0},
        {"TST-2", 0, 2 * Hour},
        {"TST+5", Nov14Utc + 123, Nov14Utc + 123 - 5 * Hour},
        // Central Europe: one hour east in winter, two in summer.
        {"CET-1CEST,M3.5.0,M10.5.0/3", Nov14Utc, Nov14Utc + Hour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1689422400000, 1689422400000 + 2 * Hour},  // 2023-07-15 12:00 UTC
    };
    for (const Case& c : cases) {
        UseZone(c.zone);
        Utils::SetClockForTests(c.unixMillis);
        EXPECT_EQ(Utils::GetCurrentTime(), c.expectedLocal) << c.zone << " at " << c.unixMillis;
    }
}

TEST_F(ClockTest, RealClockIsNearTheSystemClockPlusOffset) {
    UseZone("TST-3");
    const int64_t unixNow =
        std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clock readings happen one after the other, so 5 s of slack is allowed; a wrong
    // offset would miss by hours.
    EXPECT_NEAR(static_cast<double>(Utils::GetCurrentTime()), static_cast<double>(unixNow + 3 * Hour),
                5000.0);
}

TEST_F(ClockTest, TotalMillisecondsRoundToTheNearestAndLongCutsToWholeSeconds) {
    EXPECT_EQ(Utils::GetTotalMillionSeconds(Utils::startTime), 0);
    EXPECT_EQ(Utils::GetTotalMillionSeconds(Utils::LocalTime{microseconds(1400)}), 1);
    EXPECT_EQ(Utils::GetTotalMillionSeconds(Utils::LocalTime{microseconds(1600)}), 2);
    // This is -999.6 ms. Rounding to the nearest gives -1000, where cutting towards zero would
    // give -999.
    EXPECT_EQ(Utils::GetTotalMillionSeconds(Utils::LocalTime{seconds(-1) + microseconds(400)}), -1000);

    UseZone("TST-2");
    // Two hours east, 02:00:01.9 local on the first day is one second after the epoch.
    EXPECT_EQ(Utils::ConvertDateTimeToLong(Utils::LocalTime{seconds(2 * 3600 + 1) + milliseconds(900)}), 1);
    EXPECT_EQ(Utils::ConvertDateTimeToLong(Utils::LocalTime{seconds(2 * 3600)}), 0);
}

TEST(DayNumber, SinglePrecisionDivisionDecidesTheDay) {
    struct Case {
        int64_t ts;
        int day;
    };
    // A float near 19675 moves in steps of 1/512 day, about 169 s. A quotient less than about 84 s
    // short of midnight thus rounds up to the next day, while three minutes before still gives
    // 19674. Near the first day the steps are much finer, so 86399000 stays on day 0.
    const Case cases[] = {
        {0, 0},
        {Nov14Utc - 3 * Minute, 19674},
        {Nov14Utc + 2 * Minute, 19675},
        // One millisecond before midnight already reads as the next day in single precision.
        {Nov14Utc - 1, 19675},
        {Nov14Utc + 12 * Hour - Minute, 19675},
        {Nov14Utc + 12 * Hour + Minute, 19675},
        {86400000, 1},
        {86399999, 1},
        {86399000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::GetDayByTs(c.ts), c.day) << c.ts;
}

TEST_F(ClockTest, TimesAMinuteEitherSideOfLocalNoonShareTheirDay) {
    UseZone("TST-9");
    // Noon nine hours east is 03:00 UTC. GetCurrentTime adds the nine hours back, so both readings
    // lie near 19675.5, where rounding to the nearest day instead of cutting would split them.
    const int64_t noonUnix = Nov14Utc + 12 * Hour - 9 * Hour;
    Utils::SetClockForTests(noonUnix - Minute);
    const int before = Utils::GetDayByTs(Utils::GetCurrentTime());
    Utils::SetClockForTests(noonUnix + Minute);
    const int after = Utils::GetDayByTs(Utils::GetCurrentTime());
    EXPECT_EQ(before, 19675);
    EXPECT_EQ(after, before);
}

}  // namespace
