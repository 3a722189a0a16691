/*
 * Rasterises the pane by testing one point per pixel, so Paint holds no geometry of its own beyond
 * PixelCentre.
 */
#include "tools/levels/MaskPainter.h"

#include <cstdint>

namespace levels {

glm::vec2 MaskPainter::PixelCentre(const PaneShape& pane, int size, int x, int y) {
    const float side = pane.FrameSide();
    const float step = side / static_cast<float>(size);
    // The 0.5 moves from the pixel's corner to its centre: a side of 8 over 512 pixels puts pixel
    // 0 at x = -3.9921875.
    return {-side * 0.5f + (static_cast<float>(x) + 0.5f) * step,
            side * 0.5f - (static_cast<float>(y) + 0.5f) * step};
}

atlas::Image MaskPainter::Paint(const PaneShape& pane, int size) {
    atlas::Image mask(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint8_t v = pane.Contains(PixelCentre(pane, size, x, y)) ? 255 : 0;
            uint8_t* px = mask.Pixel(x, y);
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    return mask;
}

}  // namespace levels
