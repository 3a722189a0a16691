/*
 * Gathers clock readings, time texts, scene tree searches, a memory check and number labels.
 * Current time goes through Now, which takes the pinned clock if one is set and the system clock
 * otherwise, then shifts it to local time. The tree searches recurse depth first and hand out
 * plain pointers to nodes the scene owns. Labels are written in full up to a limit and passed to
 * UnitHelper beyond it.
 */
#include "game/core/Utils.h"

#include <SDL.h>

#include <cmath>
#include <ctime>
#include <regex>

#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/core/UnitHelper.h"

namespace game {

namespace {

// Empty means the system clock is used; a value is in Unix milliseconds.
std::optional<int64_t>& PinnedClock() {
    static std::optional<int64_t> pinned;
    return pinned;
}

// A match ends the descent, so tagged nodes below a tagged node are not collected.
void CollectTagged(eng::SceneObject& node, const std::string& tagName, std::vector<eng::SceneObject*>& out) {
    if (node.Tag() == tagName) {
        out.push_back(&node);
        return;
    }
    for (const auto& child : node.Children()) CollectTagged(*child, tagName, out);
}

}  // namespace

int64_t Utils::GetTotalMillionSeconds(LocalTime time) {
    return std::chrono::round<std::chrono::milliseconds>(time - startTime).count();
}

int64_t Utils::GetCurrentTime() {
    return GetTotalMillionSeconds(Now());
}

int Utils::GetDayByTs(int64_t ts) {
    // Single precision on purpose: the day counters already saved on devices were made this way.
    const float millis = static_cast<float>(ts);
    // Near 1.7e12 neighbouring floats are 131072 apart, so a time within about a minute of a day's
    // end can already count as the next day.
    const float days = millis / static_cast<float>(MillisPerDay);
    return static_cast<int>(std::floor(days));
}

std::string Utils::GetFormatTime(int64_t timeSec) {
    if (timeSec < 0) timeSec = 0;
    const int64_t hours = timeSec / 3600;
    const int64_t rest = timeSec - hours * 3600;
    // 3599 gives "59:59" and 3661 gives "01:01:01"; hours do not roll over into days, so 90000
    // gives "25:00:00".
    if (timeSec < 3600) return GetTwoDigit(rest / 60) + ":" + GetTwoDigit(rest % 60);
    return GetTwoDigit(hours) + ":" + GetTwoDigit(rest / 60) + ":" + GetTwoDigit(rest % 60);
}

std::string Utils::GetTwoDigit(int64_t num) {
    return num < 10 ? "0" + std::to_string(num) : std::to_string(num);
}

int64_t Utils::ConvertDateTimeToLong(LocalTime time) {
    const LocalTime localEpoch = ToLocalTime(std::chrono::system_clock::time_point{});
    return std::chrono::duration_cast<std::chrono::seconds>(time - localEpoch).count();
}

Utils::LocalTime Utils::ToLocalTime(std::chrono::system_clock::time_point instant) {
    // Floored first, so that an instant before 1970 with a fraction falls in the second that
    // contains it.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(instant));
    std::tm local{};
    long offsetSeconds = 0;
    // If the conversion fails, the offset stays 0 and the result is UTC.
    if (localtime_r(&seconds, &local)) offsetSeconds = local.tm_gmtoff;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch());
    return LocalTime{sinceEpoch + std::chrono::seconds(offsetSeconds)};
}

Utils::LocalTime Utils::Now() {
    if (const auto& pinned = PinnedClock()) {
        return ToLocalTime(std::chrono::system_clock::time_point{std::chrono::milliseconds(*pinned)});
    }
    return ToLocalTime(std::chrono::system_clock::now());
}

void Utils::SetClockForTests(std::optional<int64_t> unixMillis) {
    PinnedClock() = unixMillis;
}

void Utils::DoGC(bool clearTween) {
    if (clearTween) {
        if (eng::TweenManager* tweens = eng::Services::Get<eng::TweenManager>()) tweens->KillAll();
    }
    eng::Resources::UnloadUnused();
}

// The node itself is not passed to the action, and parents come before their children. The child
// is used again after the action, which therefore must not destroy it.
void Utils::WalkNode(eng::SceneObject& node, const std::function<void(eng::SceneObject&)>& action) {
    for (const auto& child : node.Children()) {
        action(*child);
        if (child->ChildCount() > 0) WalkNode(*child, action);
    }
}

eng::SceneObject* Utils::FindChild(eng::SceneObject& node, const std::string& tagName) {
    if (tagName.empty()) return nullptr;
    if (node.Tag() == tagName) return &node;
    // A deep match in an earlier branch wins over a shallow one in a later branch.
    for (const auto& child : node.Children()) {
        if (eng::SceneObject* found = FindChild(*child, tagName)) return found;
    }
    return nullptr;
}

std::optional<std::vector<eng::SceneObject*>> Utils::FindChilds(eng::SceneObject& node,
                                                                const std::string& tagName) {
    // An empty tag gives nullopt, while a tag nobody carries gives an empty list.
    if (tagName.empty()) return std::nullopt;
    std::vector<eng::SceneObject*> found;
    CollectTagged(node, tagName, found);
    return found;
}

bool Utils::IsLowDevice() {
    return TotalMemoryMb() < LowDeviceMemoryMb;
}

int Utils::TotalMemoryMb() {
    return SDL_GetSystemRAM();
}

std::string Utils::GetCommaNum(const mpz_class& num, bool shortStr) {
    const mpz_class limit = shortStr ? 10000 : 1000000;
    // In short form 9999 becomes "9,999" and 12340 becomes "12.34K". Negative numbers are below
    // either limit, so they are written in full.
    if (num < limit) return InsertThousandsCommas(num.get_str());
    return UnitHelper::GetExponentialNum(num, shortStr);
}

std::string Utils::InsertThousandsCommas(const std::string& digits) {
    // Matches the empty spot before each group of three digits counted from the end: 1234567
    // becomes "1,234,567". \B keeps a comma from the very start and from after a minus sign. Only
    // whole numbers fit, since digits after a point would be grouped too.
    static const std::regex groupStart(R"(\B(?=(\d{3})+(?!\d)))");
    return std::regex_replace(digits, groupStart, ",");
}

}  // namespace game
