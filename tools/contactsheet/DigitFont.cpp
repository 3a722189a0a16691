/*
 * Stamps decimal digits into an image from a built-in bitmap table, enlarging each glyph pixel to
 * a scale x scale block. Pixels are overwritten, not blended, so the colour's alpha lands in the
 * image as given.
 */
#include "tools/contactsheet/DigitFont.h"

#include <array>

namespace contactsheet {
namespace {

// One row a byte, the glyph's leftmost pixel in bit 4.
constexpr std::array<std::array<uint8_t, 7>, 10> Digits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

}  // namespace

void DigitFont::Draw(atlas::Image& image, int x, int y, std::string_view text, int scale,
                     glm::u8vec4 colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Other characters draw nothing but still use up a cell, because the position comes from
        // the index: "1 2" keeps its gap.
        if (text[i] < '0' || text[i] > '9') continue;
        const auto& glyph = Digits[static_cast<size_t>(text[i] - '0')];
        // The extra column separates neighbouring glyphs and grows with the scale.
        const int left = x + static_cast<int>(i) * (GlyphWidth + 1) * scale;
        for (int row = 0; row < GlyphHeight; ++row) {
            for (int column = 0; column < GlyphWidth; ++column) {
                // The mask starts at bit 4 for column 0 and moves right, reaching bit 0 at column
                // 4.
                if (!(glyph[static_cast<size_t>(row)] & (0x10 >> column))) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = left + column * scale + dx;
                        const int py = y + row * scale + dy;
                        // Pixel checks no bounds, so clipping happens here, and a number that
                        // crosses the border is cut off.
                        if (px < 0 || py < 0 || px >= image.Width() || py >= image.Height()) continue;
                        uint8_t* p = image.Pixel(px, py);
                        for (int c = 0; c < 4; ++c) p[c] = colour[c];
                    }
                }
            }
        }
    }
}

}  // namespace contactsheet
