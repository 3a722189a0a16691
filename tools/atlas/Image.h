#pragma once
#include <cstdint>
#include <vector>

namespace atlas {

// Straight (not premultiplied) RGBA8 pixels, rows top to bottom.
class Image {
  public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::uint8_t* Pixels() const { return pixels.data(); }
    std::uint8_t* Pixel(int x, int y) { return &pixels[Offset(x, y)]; }
    const std::uint8_t* Pixel(int x, int y) const { return &pixels[Offset(x, y)]; }

    // Copies src with its top-left corner at (x, y) and repeats its outermost pixels `extrude`
    // pixels outwards, so bilinear sampling at the sprite's edge never reaches a neighbour.
    // The caller keeps the extruded ring inside this image.
    void BlitExtruded(const Image& src, int x, int y, int extrude);

    // Gives fully transparent pixels the average colour of their visible neighbours (alpha stays
    // 0), repeated `passes` times outwards. Filtering straight-alpha texels then blends towards
    // the sprite's own colour at its outline instead of towards black.
    void BleedIntoTransparent(int passes);

  private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4;
    }

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace atlas
