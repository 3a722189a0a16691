#pragma once
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace eng {

// Open SDL_ttf fonts by resource path and pixel size. Labels render at the size they cover on
// screen, so a font is opened once for each size in use and kept for the run.
class FontCache {
  public:
    // The face with Simplified Chinese forms in a CJK collection (the first face otherwise).
    static constexpr int PreferredFace = 2;

    // None (logged once per path) when the font cannot be found or opened.
    static TTF_Font* Get(const std::string& resourcePath, int pixelSize);
    // Closes every font; labels open them again when they next draw.
    static void Clear();

  private:
    static std::map<std::pair<std::string, int>, TTF_Font*>& Fonts();
    static std::map<std::string, bool>& Failed();
};

}  // namespace eng
