#include "engine/ui/glyphs/ShelfPacker.h"

#include <algorithm>

namespace eng {
namespace {

// A new shelf is a little taller than the rectangle that opens it, so the glyphs of one size
// whose heights differ by a texel or two share it.
int ShelfHeight(int height) {
    return (height + height / 8 + 3) & ~3;
}

}  // namespace

std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size.x > size_ || size.y > size_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < size.y || shelf.used + size.x > size_) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    // A shelf more than half again as tall as the rectangle is left for taller ones while a new
    // shelf still fits.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    const int fresh = std::min(ShelfHeight(size.y), size_);
    const bool roomAbove = top + fresh <= size_;
    if (best && (best->height * 2 <= size.y * 3 || !roomAbove)) {
        const glm::ivec2 at(best->used, best->y);
        best->used += size.x;
        return at;
    }
    if (!roomAbove) return std::nullopt;
    shelves_.push_back({top, fresh, size.x});
    return glm::ivec2(0, top);
}

}  // namespace eng
