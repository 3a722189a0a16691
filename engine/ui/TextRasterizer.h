#pragma once
#include <SDL2/SDL_ttf.h>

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
