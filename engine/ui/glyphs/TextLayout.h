#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/TextRasterizer.h"

namespace eng {

// A glyph of a laid-out text: the code point to draw (a ligature's own code point where the
// font joins letters) and where its pen stands, in the text's picture: pixels from its top left,
// the column of the pen and the row of the top of the line SDL_ttf draws it in.
struct PlacedGlyph {
    uint32_t codePoint = 0;
    glm::ivec2 pen{0, 0};
};

// Text laid out glyph by glyph exactly as TextRasterizer draws it whole: the same lines, breaks,
// alignment and picture size, and each glyph where SDL_ttf's own line drawing puts it. SDL_ttf
// shapes a line (with HarfBuzz where it has it, kerning pairs with fractional offsets) without
// telling where each glyph went, so each glyph's place is read back from the width it measures
// for the line up to and including that glyph.
class TextLayout {
  public:
    // Empty for text without a glyph to draw (or without a font).
    static TextLayout Make(TTF_Font* font, const std::string& text, const TextStyle& style);

    bool Empty() const { return size_.x <= 0 || size_.y <= 0; }
    // The picture's size in pixels.
    glm::ivec2 Size() const { return size_; }
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }

  private:
    // Appends the glyphs of one line whose picture starts at `origin` in the text's picture.
    void PlaceLine(TTF_Font* font, const std::string& line, glm::ivec2 origin);

    glm::ivec2 size_{0, 0};
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace eng
