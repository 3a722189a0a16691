#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The code points of UTF-8 text. A stray or cut-off byte reads as a code point of its own, so bad
// input still moves on (and draws whatever the font has for it).
class Utf8 {
  public:
    struct CodePoint {
        std::string bytes;
        uint32_t value = 0;
    };
    static std::vector<CodePoint> CodePoints(const std::string& text);
    static std::string Encode(uint32_t codePoint);
};

}  // namespace eng
