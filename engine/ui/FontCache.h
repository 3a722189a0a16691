#pragma once
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>

namespace eng {

// Open SDL_ttf fonts by resource path, at the pixel size asked for. Labels render at the size
// they cover on screen, so many sizes are in use; each opening of the CJK collection costs a few
// megabytes of face tables, so a path is opened once and kept for the run, and its size is
// switched for each label that draws with it. The font answered is only good until the next Get.
class FontCache {
  public:
    // The face with Simplified Chinese forms in a CJK collection (the first face otherwise).
    static constexpr int PreferredFace = 2;

    // None (logged once per path) when the font cannot be found or opened.
    static TTF_Font* Get(const std::string& resourcePath, int pixelSize);
    // Whether SDL_ttf draws `sequence` (say "fi") as the font's ligature of that code point at the
    // font's present size and style: it does when it shapes text with HarfBuzz and the font has the
    // ligature. Worked out once per size and style.
    static bool Ligates(TTF_Font* font, const std::string& sequence, uint32_t ligature);
    // Fonts open now, one per path.
    static size_t OpenCount() { return Fonts().size(); }
    // Closes every font; labels open them again when they next draw.
    static void Clear();

  private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    static std::map<std::string, OpenFont>& Fonts();
    static std::map<std::string, bool>& Failed();
    struct LigatureKey {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        int style = 0;
        uint32_t ligature = 0;
        auto operator<=>(const LigatureKey&) const = default;
    };
    static std::map<LigatureKey, bool>& Ligatures();
};

}  // namespace eng
