#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/ui/glyphs/Glyph.h"
#include "engine/ui/glyphs/ShelfPacker.h"

namespace eng {

// The glyphs every label draws, rasterised by SDL_ttf the first time they are asked for and kept
// in a few one-channel pages (coverage only; the interface's shader makes it white ink), so that
// all the text of a screen samples one or two textures and a label whose text changes uploads
// only the glyphs it had not drawn before. A full atlas opens another page; when MaxPages are
// full, the page drawn from longest ago is emptied for the new glyphs (never one drawn from this
// frame), and Epoch() tells the labels to look their glyphs up again.
class GlyphAtlas {
  public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 4;
    // Transparent texels around each glyph, so that filtering a scaled label never reaches a
    // neighbour.
    static constexpr int Padding = 2;

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The atlas's number for a font's resource path.
    int FontId(const std::string& resourcePath);

    // The glyph, rasterised and uploaded when it is new. None when the font cannot be opened or
    // the glyph cannot be placed (logged once), in which case it is not drawn. The answer stays
    // good until the next Find: keep a copy.
    const Glyph* Find(const GlyphKey& key);

    // The frame the next draws belong to; pages drawn from in it are not emptied.
    void BeginFrame() { ++frame_; }
    // Marks a page as drawn from in this frame.
    void Touch(int page);
    const std::shared_ptr<Texture>& PageTexture(int page) const {
        return pages_[static_cast<size_t>(page)].texture;
    }
    // Grows by one each time a page is emptied: every glyph found before it must be found again.
    uint64_t Epoch() const { return epoch_; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    size_t GlyphCount() const { return glyphs_.size(); }
    // Frees the pages and forgets every glyph (before the GL context goes).
    void Release();

  private:
    struct Page {
        std::shared_ptr<Texture> texture;
        ShelfPacker packer{PageSize};
        uint64_t lastDrawn = 0;
    };
    struct Ink {
        std::vector<uint8_t> coverage;  // rows top first
        glm::ivec2 size{0, 0};
        glm::ivec2 offset{0, 0};
    };

    // Renders one glyph alone and cuts its ink out (none for a space or a failed render), or its
    // outline; none at all when the font cannot be opened.
    std::optional<Ink> Rasterise(const GlyphKey& key) const;
    // The coverage of eight copies of the ink, each of `opacity` (0 to 1), `reach` pixels away in
    // the outline's directions and filtered as the GPU filters a copy drawn there, laid over each
    // other: one quad of it in the outline's colour, opaque, draws what the eight copies drew.
    static Ink Outline(const Ink& ink, float reach, float opacity);
    // A cell of this many texels in some page, emptying or adding one when needed.
    bool Allocate(glm::ivec2 cell, int& page, glm::ivec2& at);
    bool AddPage();
    void Empty(size_t page);
    bool Upload(const Ink& ink, int page, glm::ivec2 at);

    std::vector<std::string> fonts_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    std::vector<Page> pages_;
    uint64_t frame_ = 1;
    uint64_t epoch_ = 0;
    bool fullLogged_ = false;
};

}  // namespace eng
