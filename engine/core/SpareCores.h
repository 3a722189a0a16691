#pragma once
#include <thread>

namespace eng {

// Whether start-up work may go to a second thread: not in the browser (no threads there), not on
// a machine with one core (it would only take turns with the main thread).
inline bool SpareCores() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return std::thread::hardware_concurrency() != 1;
#endif
}

}  // namespace eng
