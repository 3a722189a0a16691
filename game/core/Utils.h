#pragma once
#include <gmpxx.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// The game's clock and a small toolbox of formatters and scene searches.
//
// The clock is the device's local wall clock, not UTC: milliseconds from 1970-01-01 00:00 on
// the local calendar, i.e. Unix time shifted by the time-zone offset in force. Stored times
// (record creation, trial skins) and the ad pacing all count on this scale, so it jumps when the
// user changes the clock or the zone, exactly as the saved data expects.
class Utils : public SceneSingleton<Utils> {
    ENG_COMPONENT("Utils")
  public:
    static void Reflect(auto& /*t*/) {}

    // A date-time on the local calendar, with no zone attached.
    using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

    // 1970-01-01 00:00:00 on the local calendar; every local time is measured from it.
    static constexpr LocalTime startTime{};

    static constexpr int64_t MillisPerDay = 86400000;
    static constexpr int LowDeviceMemoryMb = 4000;

    // Milliseconds from startTime to the time, rounded to the nearest millisecond.
    static int64_t GetTotalMillionSeconds(LocalTime time);
    // Now on the local clock, in milliseconds.
    static int64_t GetCurrentTime();
    // Day number of a local-clock time, computed in single precision as the saved day counters
    // were, so it can be a few minutes off midnight; two times of one day away from midnight agree.
    static int GetDayByTs(int64_t ts);
    // "mm:ss" below an hour, "hh:mm:ss" from an hour on; negative counts as 0.
    static std::string GetFormatTime(int64_t timeSec);
    static std::string GetTwoDigit(int64_t num);
    // Whole seconds from the Unix epoch, as seen on the local calendar, to the local time.
    static int64_t ConvertDateTimeToLong(LocalTime time);

    // The local date-time of a Unix instant, with the zone's offset at that instant.
    static LocalTime ToLocalTime(std::chrono::system_clock::time_point instant);
    static LocalTime Now();

    // Tests pin the clock to a Unix instant in milliseconds; none gives the real clock back.
    // The zone is still applied, so a pinned instant reads differently under another TZ.
    static void SetClockForTests(std::optional<int64_t> unixMillis);

    // A forward Fisher-Yates shuffle on the shared generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = eng::Random::Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    // -1 or 1 with equal chance. Not a valid ordering for std::sort (which needs a consistent
    // comparison); shuffle with Shuffle instead.
    template <class T>
    static int CompareRandom(const T& /*x*/, const T& /*y*/) {
        return eng::Random::Range(0, 100) < 50 ? -1 : 1;
    }

    // The clean-up between scenes: optionally ends every running tween, then drops every cached
    // asset nothing holds any more. Memory is freed as it goes, so no collector needs running.
    static void DoGC(bool clearTween);

    // Depth first, each parent before its children; the node itself is not visited.
    static void WalkNode(eng::SceneObject& node, const std::function<void(eng::SceneObject&)>& action);
    // The first node of the subtree (the node included) carrying the tag; none for the empty tag.
    static eng::SceneObject* FindChild(eng::SceneObject& node, const std::string& tagName);
    // The tagged nodes of the subtree; a tagged node's own descendants are not searched. None for
    // the empty tag.
    static std::optional<std::vector<eng::SceneObject*>> FindChilds(eng::SceneObject& node,
                                                                    const std::string& tagName);

    // The device has less memory than the full presets need.
    // a + b held to the 32-bit range: stored counters stop at the top instead of wrapping.
    static int32_t SaturatingAdd(int32_t a, int32_t b) {
        const int64_t sum = static_cast<int64_t>(a) + b;
        if (sum > INT32_MAX) return INT32_MAX;
        if (sum < INT32_MIN) return INT32_MIN;
        return static_cast<int32_t>(sum);
    }

    static bool IsLowDevice();
    static int TotalMemoryMb();

    // A count for a label: thousands commas below 10,000 (short) or 1,000,000, then a suffix.
    static std::string GetCommaNum(const mpz_class& num, bool shortStr);
    // Puts a comma before every group of three digits counted from the right.
    static std::string InsertThousandsCommas(const std::string& digits);
};

}  // namespace game
