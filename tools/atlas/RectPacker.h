#pragma once
#include <optional>
#include <vector>

namespace atlas {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackPosition {
    int x = 0;
    int y = 0;
};

struct PackLayout {
    int width = 0;
    int height = 0;
    std::vector<PackPosition> positions;  // one per input size, in input order
};

// Packs rectangles into the smallest power-of-two page (by area, then squarer) that holds them
// all, from 32 x 32 up to maxSize x maxSize, then trims the page to the rows and columns the
// rectangles reach, rounded up to a multiple of PageStep: a page that a few pixels overflow
// costs those pixels, not a doubled page (the game's GL ES 3 samples any size). Answers none
// when even the largest page is too small.
class RectPacker {
  public:
    // Trimmed sides stay multiples of four, the block size of the compressed texture formats.
    static constexpr int PageStep = 4;

    static std::optional<PackLayout> Pack(const std::vector<PackSize>& sizes, int maxSize);
};

}  // namespace atlas
