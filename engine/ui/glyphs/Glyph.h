#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

namespace eng {

// One glyph of one font at one pixel size, or its outline: eight copies of the glyph's coverage,
// each of `opacity` (out of 255), `outline` sixty-fourths of a pixel away in the eight directions
// labels outline their text in. The font is the atlas's number for its resource path.
struct GlyphKey {
    int font = 0;
    int pixelSize = 0;
    bool bold = false;
    uint32_t codePoint = 0;
    int outline = 0;
    int opacity = 255;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        const auto size = static_cast<uint64_t>(static_cast<uint32_t>(k.pixelSize));
        const auto font = static_cast<uint64_t>(static_cast<uint32_t>(k.font));
        const uint64_t packed =
            (uint64_t{k.codePoint} << 32) ^ (size << 8) ^ (font << 1) ^ uint64_t { k.bold };
        return std::hash<uint64_t>{}(packed);
    }
};

// Where a rasterised glyph's ink lies: from the pen, in pixels (x right, y down from the top of
// the line that SDL_ttf draws), and in its atlas page, in texels from the bottom left. A glyph
// without ink (a space) has no page.
struct Glyph {
    int page = -1;
    glm::ivec2 offset{0, 0};
    glm::ivec2 size{0, 0};
    glm::ivec2 texel{0, 0};

    bool HasInk() const { return page >= 0; }
};

}  // namespace eng
