/*
 * Keeps one profile of a start in a function-local static and turns it into a log line.
 * ProcessStarted or RunStarting opens the profile, each End closes the phase running since the
 * last mark, and Finish closes the last one, stops the measuring and logs. Asset loads run
 * alongside the phases: they are timed by scope objects that share a stack in the same profile.
 * The profile has no lock, and its figures stay readable after Finish until a new one begins.
 */
#include "engine/core/StartPhases.h"

#include <cxxabi.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"

namespace eng {
namespace {

int64_t ProfileClock() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Profile {
    bool measuring = false;
    bool interactive = false;
    int64_t origin = 0;    // where the first phase began
    int64_t lastMark = 0;  // where the running phase began
    int64_t mainAt = 0;
    std::vector<StartPhases::Phase> phases;
    struct Kind {
        int64_t nanoseconds = 0;
        int loads = 0;
    };
    // Keyed by the pointer value, not by the text it points at.
    std::map<const char*, Kind> assets;
    // The inner loads' time of each open asset load, innermost last.
    std::vector<int64_t> openLoads;
};

Profile& TheProfile() {
    static Profile profile;
    return profile;
}

// Assigning a fresh Profile drops the phases, asset times and open loads of an earlier run. origin
// and now differ only when time before the call is to count in the total.
void BeginProfile(int64_t origin, int64_t now) {
    Profile& p = TheProfile();
    p = Profile{};
    p.measuring = true;
    p.origin = origin;
    p.lastMark = now;
}

std::string ProfileMs(int64_t nanoseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", static_cast<double>(nanoseconds) / 1e6);
    return text;
}

// The demangler allocates its result with malloc, hence the free, which also accepts null. If
// demangling fails the mangled text is used. "eng::SpriteAtlas" becomes "SpriteAtlas".
std::string ShortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

}  // namespace

void StartPhases::ProcessStarted() {
    const int64_t now = ProfileClock();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    // With 21,000,000 ns of CPU time used so far, the origin lies 21 ms before now, so the total
    // includes the "before main" phase.
    const int64_t beforeMain = static_cast<int64_t>(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec;
    BeginProfile(now - beforeMain, now);
    TheProfile().mainAt = now;
    TheProfile().phases.push_back({"before main", beforeMain});
}

void StartPhases::RunStarting() {
    const Profile& p = TheProfile();
    // Main announced this run and nothing has been measured since: its profile goes on.
    if (p.measuring && p.mainAt != 0 && p.phases.size() == 1) return;
    const int64_t now = ProfileClock();
    // Origin and first mark coincide, so there is no "before main" phase and mainAt stays 0.
    BeginProfile(now, now);
}

void StartPhases::End(std::string_view name) {
    Profile& p = TheProfile();
    if (!p.measuring) return;
    const int64_t now = ProfileClock();
    p.phases.push_back({std::string(name), now - p.lastMark});
    p.lastMark = now;
}

void StartPhases::Interactive() {
    if (TheProfile().measuring) TheProfile().interactive = true;
}

bool StartPhases::InteractivePending() {
    return TheProfile().measuring && TheProfile().interactive;
}

void StartPhases::Finish(std::string_view name) {
    if (!TheProfile().measuring) return;
    // Has to come before measuring is cleared, because End records nothing once it is false.
    End(name);
    TheProfile().measuring = false;
    TheProfile().interactive = false;
    Log::Info(Line());
}

bool StartPhases::Measuring() {
    return TheProfile().measuring;
}

const std::vector<StartPhases::Phase>& StartPhases::Phases() {
    return TheProfile().phases;
}

std::vector<StartPhases::AssetKind> StartPhases::Assets() {
    std::vector<AssetKind> kinds;
    for (const auto& [mangled, kind] : TheProfile().assets)
        kinds.push_back({ShortTypeName(mangled), kind.nanoseconds, kind.loads});
    // Largest time first, so the costliest kind leads the log line.
    std::sort(kinds.begin(), kinds.end(),
              [](const AssetKind& a, const AssetKind& b) { return a.nanoseconds > b.nanoseconds; });
    return kinds;
}

int64_t StartPhases::MainAt() {
    return TheProfile().mainAt;
}

// Time since the last mark is not included, so the total equals the sum of the phases.
int64_t StartPhases::TotalNanoseconds() {
    return TheProfile().lastMark - TheProfile().origin;
}

std::string StartPhases::Line() {
    std::string line = "start phases:";
    const char* separator = " ";
    for (const Phase& phase : Phases()) {
        line += separator + phase.name + " " + ProfileMs(phase.nanoseconds);
        separator = ", ";
    }
    line += "; total " + ProfileMs(TotalNanoseconds()) + "; assets:";
    separator = " ";
    for (const AssetKind& kind : Assets()) {
        line += separator + kind.kind + " " + ProfileMs(kind.nanoseconds) + " (" +
                std::to_string(kind.loads) + ")";
        separator = ", ";
    }
    return line;
}

// Whether the load counts is settled here, so a load opened while measuring is still added if it
// closes after Finish.
StartPhases::AssetLoad::AssetLoad(const char* kind) : kind_(kind), counted_(TheProfile().measuring) {
    if (!counted_) return;
    TheProfile().openLoads.push_back(0);
    begin_ = ProfileClock();
}

StartPhases::AssetLoad::~AssetLoad() {
    Profile& p = TheProfile();
    // A run that began while this load was open has its own list.
    if (!counted_ || p.openLoads.empty()) return;
    const int64_t elapsed = ProfileClock() - begin_;
    const int64_t inner = p.openLoads.back();
    p.openLoads.pop_back();
    // The enclosing load is told the full elapsed time, not just the part counted here. If an
    // outer load takes 10 ms and one inside it 4 ms, the outer counts 6 and the inner 4; deeper
    // loads are thereby subtracted only once.
    if (!p.openLoads.empty()) p.openLoads.back() += elapsed;
    Profile::Kind& kind = p.assets[kind_];
    kind.nanoseconds += elapsed - inner;
    ++kind.loads;
}

}  // namespace eng
