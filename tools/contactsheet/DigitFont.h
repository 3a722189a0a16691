#pragma once
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "tools/atlas/Image.h"

namespace contactsheet {

// Level numbers on the sheet, drawn from a 5 x 7 pixel font of the digits, each pixel a
// `scale` square; any other character leaves a gap.
class DigitFont {
  public:
    static constexpr int GlyphWidth = 5;
    static constexpr int GlyphHeight = 7;

    static int TextWidth(std::string_view text, int scale) {
        return static_cast<int>(text.size()) * (GlyphWidth + 1) * scale - scale;
    }
    // (x, y) is the text's top-left corner; pixels outside the image are skipped.
    static void Draw(atlas::Image& image, int x, int y, std::string_view text, int scale, glm::u8vec4 colour);
};

}  // namespace contactsheet
