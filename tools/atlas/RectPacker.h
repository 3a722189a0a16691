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
// all, from 32 x 32 up to maxSize x maxSize. Answers none when even the largest page is too small.
class RectPacker {
  public:
    static std::optional<PackLayout> Pack(const std::vector<PackSize>& sizes, int maxSize);
};

}  // namespace atlas
