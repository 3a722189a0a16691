/*
 * Decides what a wiring error does: counted and logged under an Expect, otherwise fatal or logged
 * once by build type. Expects nest through previous_, so they must end in the reverse order of
 * their creation.
 */
#include "engine/core/Wiring.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

Wiring::Expect*& Expecting() {
    static Wiring::Expect* expecting = nullptr;
    return expecting;
}

#ifdef NDEBUG
// Release builds say each distinct wiring error once: a frame-by-frame repeat would bury the log.
bool FirstTime(std::string_view what) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> said;
    std::lock_guard lock(mutex);
    return said.emplace(what).second;
}
#endif

}  // namespace

void Wiring::Error(std::string_view what) {
    const std::string line = "wiring error: " + std::string(what);
    if (Expect* expect = Expecting()) {
        // Only the innermost Expect counts the error; those around it keep their numbers.
        ++expect->count_;
        Log::Error(line);
        return;
    }
#ifndef NDEBUG
    Log::Error(line);
    std::abort();
#else
    if (FirstTime(what)) Log::Error(line);
#endif
}

Wiring::Expect::Expect() : previous_(Expecting()) {
    Expecting() = this;
}

Wiring::Expect::~Expect() {
    Expecting() = previous_;
}

}  // namespace eng
