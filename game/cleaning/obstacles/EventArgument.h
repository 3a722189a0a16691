#pragma once
#include <charconv>
#include <cstdint>
#include <string>

namespace game {

// A whole number handed to a level item by a scene event as its text argument: decimal, with an
// optional sign and nothing else around it.
inline bool ParseWhole(const std::string& text, int32_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    int32_t value = 0;
    const auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end || begin == end) return false;
    out = value;
    return true;
}

}  // namespace game
