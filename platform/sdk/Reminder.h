#pragma once
#include <cstdint>
#include <string>

namespace plat {

// A local notification waiting to be shown.
struct Reminder {
    int32_t seconds = 0;  // from the moment it was scheduled
    int64_t dueTime = 0;  // Unix time in seconds
    std::string text;
    std::string action;
    int32_t badge = 0;
};

}  // namespace plat
