#include "engine/ui/glyphs/TextLayout.h"

#include <algorithm>
#include <array>

#include "engine/ui/FontCache.h"
#include "engine/ui/glyphs/Utf8.h"

namespace eng {
namespace {

struct Ligature {
    std::array<uint32_t, 3> letters;  // 0 ends a shorter one
    uint32_t codePoint;
};

// The Latin ligatures fonts give their own code points to, longest first. HarfBuzz draws these
// letters as one glyph where the font has it, so they are laid out as that glyph.
constexpr Ligature Ligatures[] = {
    {{'f', 'f', 'i'}, 0xFB03}, {{'f', 'f', 'l'}, 0xFB04}, {{'f', 'f', 0}, 0xFB00},
    {{'f', 'i', 0}, 0xFB01},   {{'f', 'l', 0}, 0xFB02},
};

struct LineGlyph {
    std::string bytes;
    uint32_t codePoint = 0;
};

// The line's glyphs, with the ligatures the font draws joined.
std::vector<LineGlyph> GlyphsOf(TTF_Font* font, const std::string& line) {
    const std::vector<Utf8::CodePoint> points = Utf8::CodePoints(line);
    std::vector<LineGlyph> glyphs;
    for (size_t i = 0; i < points.size();) {
        size_t taken = 1;
        uint32_t codePoint = points[i].value;
        if (codePoint == 'f') {
            for (const Ligature& ligature : Ligatures) {
                size_t length = 0;
                while (length < ligature.letters.size() && ligature.letters[length] != 0) ++length;
                bool matches = i + length <= points.size();
                for (size_t k = 0; matches && k < length; ++k)
                    matches = points[i + k].value == ligature.letters[k];
                if (!matches) continue;
                std::string sequence;
                for (size_t k = 0; k < length; ++k) sequence += points[i + k].bytes;
                if (!FontCache::Ligates(font, sequence, ligature.codePoint)) continue;
                taken = length;
                codePoint = ligature.codePoint;
                break;
            }
        }
        LineGlyph glyph{{}, codePoint};
        for (size_t k = 0; k < taken; ++k) glyph.bytes += points[i + k].bytes;
        glyphs.push_back(std::move(glyph));
        i += taken;
    }
    return glyphs;
}

}  // namespace

TextLayout TextLayout::Make(TTF_Font* font, const std::string& text, const TextStyle& style) {
    TextLayout layout;
    if (!font || text.empty()) return layout;
    const std::vector<std::string> lines = TextRasterizer::FittingLines(font, text, style);
    const int step = TextRasterizer::LineStep(font, style.lineSpacing);
    std::vector<int> widths(lines.size(), 0);
    int width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int height = 0;
        if (lines[i].empty() || TTF_SizeUTF8(font, lines[i].c_str(), &widths[i], &height) != 0) widths[i] = 0;
        width = std::max(width, widths[i]);
    }
    const int height = (static_cast<int>(lines.size()) - 1) * step + TTF_FontHeight(font);
    if (width <= 0 || height <= 0) return layout;
    layout.size_ = {width, height};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] <= 0) continue;
        int x = 0;
        if (style.align == TextAlign::Center) x = (width - widths[i]) / 2;
        if (style.align == TextAlign::Right) x = width - widths[i];
        layout.PlaceLine(font, lines[i], {x, static_cast<int>(i) * step});
    }
    return layout;
}

void TextLayout::PlaceLine(TTF_Font* font, const std::string& line, glm::ivec2 origin) {
    const std::vector<LineGlyph> glyphs = GlyphsOf(font, line);
    const int ascent = TTF_FontAscent(font);
    std::vector<int> pens(glyphs.size(), 0);
    std::string measured;
    int pen = 0;
    int leftmost = 0;   // the leftmost ink so far, from the line's start (SDL_ttf's minx)
    int rightmost = 0;  // how far right the ink or a pen has reached so far
    int lowestTop = 0;  // how far the highest glyph rises above the ascent
    for (size_t i = 0; i < glyphs.size(); ++i) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font, glyphs[i].codePoint, &minX, &maxX, &minY, &maxY, &advance);
        measured += glyphs[i].bytes;
        // The width SDL_ttf measures for the line so far ends at this glyph's ink or its pen,
        // whichever reaches further, unless an earlier glyph reaches further still; it starts at
        // the leftmost ink, unless this glyph reaches left of that.
        const int reach = std::max(maxX, advance);
        int width = 0, height = 0;
        if (i > 0 && TTF_SizeUTF8(font, measured.c_str(), &width, &height) == 0) {
            const int measuredPen = width + leftmost - reach;
            if (measuredPen + minX >= leftmost && measuredPen + reach >= rightmost) pen = measuredPen;
        }
        pens[i] = pen;
        leftmost = std::min(leftmost, pen + minX);
        rightmost = std::max(rightmost, pen + reach);
        lowestTop = std::max(lowestTop, maxY - ascent);
        pen += advance;
    }
    // SDL_ttf moves the whole line right of its leftmost ink and below its highest glyph.
    const glm::ivec2 start = origin + glm::ivec2(-leftmost, lowestTop);
    for (size_t i = 0; i < glyphs.size(); ++i)
        glyphs_.push_back({glyphs[i].codePoint, start + glm::ivec2(pens[i], 0)});
}

}  // namespace eng
