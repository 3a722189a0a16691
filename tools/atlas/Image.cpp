/*
 * Does the pixel work of an atlas page: a cleared RGBA buffer, copying a sprite with its edges
 * repeated, and spreading colour into transparent pixels. Everything addresses pixels through
 * Pixel, which does no bounds check, so the coordinates must already lie inside the image.
 */
#include "tools/atlas/Image.h"

#include <algorithm>
#include <cstring>

namespace atlas {

Image::Image(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

void Image::BlitExtruded(const Image& src, int x, int y, int extrude) {
    if (src.width <= 0 || src.height <= 0) return;
    for (int dy = -extrude; dy < src.height + extrude; ++dy) {
        // Clamping maps the ring back onto the edge: for a source 4 pixels wide and extrude 2, dx
        // runs from -2 to 5 and sx reads 0 0 0 1 2 3 3 3.
        int sy = std::clamp(dy, 0, src.height - 1);
        for (int dx = -extrude; dx < src.width + extrude; ++dx) {
            int sx = std::clamp(dx, 0, src.width - 1);
            std::memcpy(Pixel(x + dx, y + dy), src.Pixel(sx, sy), 4);
        }
    }
}

void Image::BleedIntoTransparent(int passes) {
    // visible[i] marks pixels whose colour is meaningful: opaque-ish ones, then those filled by
    // an earlier pass.
    std::vector<std::uint8_t> visible(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            visible[static_cast<std::size_t>(y * width + x)] = Pixel(x, y)[3] > 0 ? 1 : 0;

    // Pixels filled in this pass are marked visible only after it ends. Marking them at once would
    // let colour run along the scan direction instead of growing by one pixel on every side.
    std::vector<std::size_t> filled;
    for (int pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (visible[static_cast<std::size_t>(y * width + x)]) continue;
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        if (!visible[static_cast<std::size_t>(ny * width + nx)]) continue;
                        const std::uint8_t* n = Pixel(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += n[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                std::uint8_t* p = Pixel(x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / count);
                filled.push_back(static_cast<std::size_t>(y * width + x));
            }
        }
        // Nothing bordered a visible pixel, so later passes would find nothing either.
        if (filled.empty()) break;
        for (std::size_t i : filled) visible[i] = 1;
    }
}

}  // namespace atlas
