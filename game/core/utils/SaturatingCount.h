#pragma once
#include <cstdint>

namespace game {

// Stored counters stop at the top of the 32-bit range instead of wrapping: a level or a count
// at 2147483647 stays there.
struct SaturatingCount {
    static int32_t SaturatingAdd(int32_t a, int32_t b) {
        const int64_t sum = static_cast<int64_t>(a) + b;
        if (sum > INT32_MAX) return INT32_MAX;
        if (sum < INT32_MIN) return INT32_MIN;
        return static_cast<int32_t>(sum);
    }
};

}  // namespace game
