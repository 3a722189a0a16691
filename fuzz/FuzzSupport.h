#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

// Log lines are what bad input is supposed to produce; printing every one would slow the run
// a hundredfold.
inline void QuietLog() {
    static const bool once = [] {
        eng::Log::SetQuiet(true);
        return true;
    }();
    (void)once;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property that must hold for every input; a failure is a finding, kept by libFuzzer.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
