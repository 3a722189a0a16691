#pragma once
#include <cstdint>

// What the heap counter (bench/alloc, preloaded into a benchmark's process) answers: the live
// heap bytes by who asked for them, as the process stands now.
struct HeapOwners {
    int64_t ours = 0;     // the game, the engine and the libraries they call (SDL, SQLite, curl...)
    int64_t driver = 0;   // the GL driver: Mesa, llvmpipe, LLVM and what they load
    int64_t runtime = 0;  // the C and C++ runtimes' own code (e.g. std::string's growth), either's
    int64_t blocks = 0;   // live blocks counted
};

// Exported by the counter; null (found with dlsym) when the process runs without it.
extern "C" {
using HeapOwnersFunction = void (*)(HeapOwners*);
}
constexpr const char* HeapOwnersSymbol = "tavrin_heap_owners";
