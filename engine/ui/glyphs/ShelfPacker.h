#pragma once
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

// Places rectangles in a square of texels on shelves: rows as tall as the first rectangle put on
// them (rounded up a little), filled left to right. Glyphs of one size are nearly one height, so
// a page of them wastes little; a rectangle goes on the shelf that fits it most tightly.
class ShelfPacker {
  public:
    explicit ShelfPacker(int size) : size_(size) {}

    // The bottom-left corner given to a rectangle of this size; none when nothing is left for it.
    std::optional<glm::ivec2> Place(glm::ivec2 size);
    void Reset() { shelves_.clear(); }
    int Size() const { return size_; }

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // texels taken from the left
    };
    int size_;
    std::vector<Shelf> shelves_;
};

}  // namespace eng
