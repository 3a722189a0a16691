/*
 * Cuts a named frame out of the view atlas, picks the window of it that fits the pane's box, and
 * hides the pixels too far outside the outline.
 */
#include "tools/levels/ViewPicture.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/GlassTextures.h"

namespace levels {

std::optional<atlas::Image> ViewPicture::Crop(const SpriteCatalog& views, const std::string& frame,
                                              const PaneShape& pane, float reach, std::array<float, 2> focus,
                                              std::string& error) {
    auto whole = GlassTextures::CutFrame(views, frame, error);
    if (!whole) return std::nullopt;
    const int w = whole->Width();
    const int h = whole->Height();
    const glm::vec2 box = pane.HalfExtents() * 2.0f;
    const float aspect = box.x / box.y;
    int cropW = w;
    // Full width is tried first, then full height if that is too tall: a 1000 x 800 picture behind
    // a 6 x 8 pane would need 1333 rows, so it becomes 600 x 800.
    int cropH = static_cast<int>(std::lround(static_cast<float>(w) / aspect));
    if (cropH > h) {
        cropH = h;
        cropW = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * aspect)), 1, w);
    }
    // Rounding can give 0 rows for a very wide pane.
    cropH = std::clamp(cropH, 1, h);
    // A focus within 0..1 keeps the window inside the picture: 400 spare columns at 0.5 start it
    // at column 200.
    const int left = static_cast<int>(std::lround(static_cast<float>(w - cropW) * focus[0]));
    // Rows run from the top; a focus of 1 is the top of the picture.
    const int top = static_cast<int>(std::lround(static_cast<float>(h - cropH) * (1.0f - focus[1])));
    atlas::Image crop(cropW, cropH);
    for (int y = 0; y < cropH; ++y) {
        for (int x = 0; x < cropW; ++x) {
            const glm::vec2 p(
                (static_cast<float>(x) + 0.5f) / static_cast<float>(cropW) * box.x - box.x * 0.5f,
                box.y * 0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(cropH) * box.y);
            const uint8_t* from = whole->Pixel(left + x, top + y);
            uint8_t* to = crop.Pixel(x, y);
            std::copy(from, from + 4, to);
            // Only alpha is cleared; the colour underneath stays.
            if (pane.SignedDistance(p) > reach) to[3] = 0;
        }
    }
    return crop;
}

}  // namespace levels
