/*
 * Breaks text into lines that fit a pixel width, cuts them to a height, and paints them through
 * SDL_ttf into one white image whose alpha is the glyph coverage. Render drives the whole path:
 * FittingLines sets the font style and calls BreakLines, DrawLine turns each line into a coverage
 * map, and Render stacks the maps a line step apart. The font is shared state: the style
 * FittingLines leaves on it is the one later measuring and drawing use, so it has to run before
 * DrawLine.
 */
#include "engine/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/ui/glyphs/Utf8.h"

namespace eng {
namespace {

using CodePoint = Utf8::CodePoint;

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(uint32_t c) {
    // The first range also holds the ideographic space and CJK closing marks, so Units must test
    // for those before it asks this.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Marks that must not start a line: they stay with the character before them.
bool ClosesPhrase(uint32_t c) {
    // 0x2019 also occurs inside words as an apostrophe; Units leaves the word open after a mark,
    // so such a word stays whole.
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case ']':
        case '}':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x300B:
        case 0x3009:
        case 0x201D:
        case 0x2019:
        case 0x2026:
            return true;
        default:
            return false;
    }
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

struct Unit {
    std::string text;
    bool space = false;
};

// Splits a paragraph into the pieces a line may not break inside.
std::vector<Unit> Units(const std::string& paragraph) {
    // The order of the tests below matters: spaces first, then closing marks, then characters that
    // break anywhere. "Hi, 世界。" becomes "Hi,", " ", "世" and "界。".
    std::vector<Unit> units;
    bool open = false;  // the last unit is a word that may grow
    for (const CodePoint& cp : Utf8::CodePoints(paragraph)) {
        if (IsSpace(cp.value)) {
            if (!units.empty() && units.back().space) {
                units.back().text += cp.bytes;
            } else {
                units.push_back({cp.bytes, true});
            }
            open = false;
        } else if (ClosesPhrase(cp.value) && !units.empty() && !units.back().space) {
            // The open flag stays as it was, so "3.14" remains one unit, while a letter after "界。"
            // starts a new one. A mark at the start or after a space has nothing to join and falls
            // through to the cases below.
            units.back().text += cp.bytes;
        } else if (BreaksAnywhere(cp.value)) {
            units.push_back({cp.bytes, false});
            open = false;
        } else if (open) {
            units.back().text += cp.bytes;
        } else {
            units.push_back({cp.bytes, false});
            open = true;
        }
    }
    return units;
}

}  // namespace

int TextRasterizer::Width(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int width = 0, height = 0;
    // A failed measurement counts as width 0, which BreakLines takes as fitting.
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int TextRasterizer::LineStep(TTF_Font* font, float lineSpacing) {
    // At least one pixel, even for zero or negative spacing, because FittingLines divides by the
    // step. A line skip of 40 with spacing 1.25 gives 50.
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing)));
}

std::vector<std::string> TextRasterizer::BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass handles one paragraph and adds at least one line, so empty text yields one empty
    // line and "a\n" yields "a" and an empty one.
    while (true) {
        const size_t feed = text.find('\n', start);
        std::string paragraph =
            text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string current;
            // Spaces are held back until the next unit is known to fit. At a wrap, and at either
            // end of a paragraph, they are dropped, so they neither widen a line nor shift its
            // alignment.
            std::string pendingSpace;
            // Sets a unit on a line of its own, splitting it between letters when it is too wide.
            auto startLine = [&](const std::string& unit) {
                current.clear();
                for (const CodePoint& cp : Utf8::CodePoints(unit)) {
                    // A line takes its first character even when that alone is too wide; otherwise
                    // empty lines would be added. The remainder stays in current, so the next
                    // units can still join it.
                    if (!current.empty() && Width(font, current + cp.bytes) > wrapWidth) {
                        lines.push_back(current);
                        current.clear();
                    }
                    current += cp.bytes;
                }
            };
            for (const Unit& unit : Units(paragraph)) {
                if (unit.space) {
                    pendingSpace += unit.text;
                    continue;
                }
                if (current.empty()) {
                    startLine(unit.text);
                } else if (Width(font, current + pendingSpace + unit.text) <= wrapWidth) {
                    current += pendingSpace + unit.text;
                } else {
                    lines.push_back(current);
                    startLine(unit.text);
                }
                pendingSpace.clear();
            }
            lines.push_back(current);
        }
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    return lines;
}

std::vector<std::string> TextRasterizer::FittingLines(TTF_Font* font, const std::string& text,
                                                      const TextStyle& style) {
    // Must come before the breaking, since bold can change the widths measured there.
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    std::vector<std::string> lines = BreakLines(font, text, style.wrapWidth);
    if (style.maxHeight > 0) {
        const int step = LineStep(font, style.lineSpacing);
        // The first line needs the full font height, each further one only a step. With height 40,
        // step 50 and maxHeight 100 this gives 60 / 50 + 1 = 2 lines, the second ending at 90.
        const int fitting = std::max(1, (style.maxHeight - TTF_FontHeight(font)) / step + 1);
        if (static_cast<int>(lines.size()) > fitting) lines.resize(static_cast<size_t>(fitting));
    }
    return lines;
}

TextRasterizer::Coverage TextRasterizer::DrawLine(TTF_Font* font, const std::string& line) {
    Coverage coverage;
    if (!font || line.empty()) return coverage;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return coverage;
    // RGBA32 fixes the byte order in memory on every platform, so alpha is the fourth byte of each
    // pixel. Rows are reached by pitch because they may be padded.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return coverage;
    coverage.width = surface->w;
    coverage.height = surface->h;
    coverage.alpha.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            coverage
                .alpha[static_cast<size_t>(y) * static_cast<size_t>(surface->w) + static_cast<size_t>(x)] =
                row[x * 4 + 3];
    }
    SDL_FreeSurface(surface);
    return coverage;
}

Image TextRasterizer::Render(TTF_Font* font, const std::string& text, const TextStyle& style) {
    if (!font || text.empty()) return {};
    const std::vector<std::string> lines = FittingLines(font, text, style);
    const int step = LineStep(font, style.lineSpacing);
    const int lineHeight = TTF_FontHeight(font);

    std::vector<Coverage> drawn;
    int width = 0;
    for (const std::string& line : lines) {
        // Empty or failed lines are kept as empty coverage, so the index still gives each line its
        // vertical place.
        drawn.push_back(DrawLine(font, line));
        if (!line.empty() && drawn.back().Empty())
            Log::Warning(std::string("SDL_ttf cannot draw a line: ") + TTF_GetError());
        width = std::max(width, drawn.back().width);
    }
    // Three lines with step 50 and height 40 need 2 * 50 + 40 = 140 pixels.
    const int height = (static_cast<int>(lines.size()) - 1) * step + lineHeight;
    Image image;
    if (width > 0 && height > 0) {
        image = Image(width, height, {255, 255, 255, 0});
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Coverage& line = drawn[i];
            int x = 0;
            // Lines are aligned within the widest line, not the wrap width: in a 200 pixel image a
            // 120 pixel line starts at 40 when centred and at 80 when right-aligned.
            if (style.align == TextAlign::Center) x = (width - line.width) / 2;
            if (style.align == TextAlign::Right) x = width - line.width;
            const int top = static_cast<int>(i) * step;
            for (int row = 0; row < line.height; ++row) {
                const int y = height - 1 - (top + row);  // image rows run bottom up
                if (y < 0 || y >= height) continue;
                for (int column = 0; column < line.width; ++column) {
                    const uint8_t coverage = line.At(column, row);
                    if (coverage == 0) continue;
                    // Lines closer than their height overlap; the stronger coverage wins.
                    const glm::u8vec4 under = image.Pixel(x + column, y);
                    image.SetPixel(x + column, y, {255, 255, 255, std::max(under.a, coverage)});
                }
            }
        }
    }
    return image;
}

}  // namespace eng
