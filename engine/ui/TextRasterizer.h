#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    bool bold = false;
    float lineSpacing = 1.0f;
    TextAlign align = TextAlign::Left;
    // Lines break to fit this many pixels (0: only at line feeds).
    int wrapWidth = 0;
    // Lines that would reach below this many pixels are left out, though the first line always
    // shows (0: no limit).
    int maxHeight = 0;
};

// Lays text out in lines and draws it with SDL_ttf as white glyphs whose coverage is the alpha,
// so one picture serves any text colour. Lines break at spaces and between CJK characters
// (never before closing punctuation); a word longer than the line breaks between its letters.
class TextRasterizer {
  public:
    // SDL_ttf's picture of one line in white: its coverage, rows top first. Empty (no width) when
    // SDL_ttf draws nothing, as for text of no width.
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
        bool Empty() const { return width <= 0 || height <= 0; }
        uint8_t At(int x, int y) const {
            return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        }
        bool operator==(const Coverage&) const = default;
    };
    static Coverage DrawLine(TTF_Font* font, const std::string& line);

    // An empty image for text without any glyph to draw.
    static Image Render(TTF_Font* font, const std::string& text, const TextStyle& style);
    static std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth);
    // The lines Render draws: the font set to the style, the text broken to its wrap width and
    // cut to its height.
    static std::vector<std::string> FittingLines(TTF_Font* font, const std::string& text,
                                                 const TextStyle& style);
    static int LineStep(TTF_Font* font, float lineSpacing);
    static int Width(TTF_Font* font, const std::string& text);
};

}  // namespace eng
