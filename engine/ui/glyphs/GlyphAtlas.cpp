/*
 * Turns glyph keys into places in texture pages, keeping each answer in a map. On a miss, Find has
 * Rasterise cut out the glyph's ink, Allocate reserve a padded cell and Upload write it. The frame
 * counter decides which pages may be emptied, so BeginFrame has to come before a frame's lookups,
 * and Touch has to mark the pages whose glyphs are drawn from earlier answers.
 */
#include "engine/ui/glyphs/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/glyphs/Utf8.h"

namespace eng {

// The number is the path's index in fonts_. Paths are only ever appended, so a number stays good
// for the atlas's life, even after Release.
int GlyphAtlas::FontId(const std::string& resourcePath) {
    const auto it = std::find(fonts_.begin(), fonts_.end(), resourcePath);
    if (it != fonts_.end()) return static_cast<int>(it - fonts_.begin());
    fonts_.push_back(resourcePath);
    return static_cast<int>(fonts_.size()) - 1;
}

const Glyph* GlyphAtlas::Find(const GlyphKey& key) {
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const std::optional<Ink> ink = Rasterise(key);
    // A failure is not stored, so the next Find of this key tries again. A glyph without ink is
    // stored, with page -1.
    if (!ink) return nullptr;
    Glyph glyph;
    glyph.offset = ink->offset;
    glyph.size = ink->size;
    if (!ink->coverage.empty()) {
        int page = 0;
        glm::ivec2 at(0);
        // Ink of 10 by 12 takes a cell of 14 by 16, and its texel then lies 2 in from the cell's
        // corner on both axes.
        if (!Allocate(ink->size + 2 * Padding, page, at) || !Upload(*ink, page, at)) {
            if (!fullLogged_) {
                Log::Warning("the glyph atlas has no room for a glyph of " + std::to_string(key.pixelSize) +
                             " px: this frame draws more text than " + std::to_string(MaxPages) +
                             " pages hold");
                fullLogged_ = true;
            }
            return nullptr;
        }
        glyph.page = page;
        glyph.texel = at + Padding;
    }
    // Stored only now, because Allocate may have erased entries of glyphs_ while emptying a page.
    return &(glyphs_[key] = glyph);
}

std::optional<GlyphAtlas::Ink> GlyphAtlas::Rasterise(const GlyphKey& key) const {
    // An outline is made from the plain glyph: the key with outline 0 goes through this method
    // once more. An outline of 96 gives a reach of 1.5 pixels.
    if (key.outline > 0) {
        GlyphKey glyph = key;
        glyph.outline = 0;
        const std::optional<Ink> ink = Rasterise(glyph);
        if (!ink || ink->coverage.empty()) return ink;
        return Outline(*ink, static_cast<float>(key.outline) / 64.0f,
                       static_cast<float>(key.opacity) / 255.0f);
    }
    if (key.font < 0 || key.font >= static_cast<int>(fonts_.size())) return std::nullopt;
    TTF_Font* font = FontCache::Get(fonts_[static_cast<size_t>(key.font)], key.pixelSize);
    if (!font) return std::nullopt;
    // The font is fetched by path and size alone, so the style is set for each glyph, normal as
    // well as bold.
    TTF_SetFontStyle(font, key.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    Ink ink;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A glyph whose metrics fail counts as one without ink, not as a missing font, so Find
    // remembers it.
    if (TTF_GlyphMetrics32(font, key.codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return ink;
    // Drawn alone as a line of its own, the way SDL_ttf draws a glyph.
    const TextRasterizer::Coverage drawn = TextRasterizer::DrawLine(font, Utf8::Encode(key.codePoint));
    // Both corners start outside the picture, so the first inked pixel sets them; high stays at -1
    // when there is none. They are inclusive, hence the + 1 in the size.
    glm::ivec2 low(drawn.width, drawn.height), high(-1, -1);
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            if (drawn.At(x, y) == 0) continue;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
        }
    }
    if (high.x >= 0) {
        ink.size = high - low + 1;
        ink.coverage.resize(static_cast<size_t>(ink.size.x) * static_cast<size_t>(ink.size.y));
        for (int y = 0; y < ink.size.y; ++y)
            for (int x = 0; x < ink.size.x; ++x)
                ink.coverage[static_cast<size_t>(y * ink.size.x + x)] = drawn.At(low.x + x, low.y + y);
        // SDL_ttf moves a glyph that starts left of the pen, or rises above the font's ascent,
        // right and down into its picture by as much: the ink's place from the pen leaves that out.
        const glm::ivec2 start(std::max(0, -minX), std::max(0, maxY - TTF_FontAscent(font)));
        // With minX -2 and ink from column 0 of the picture, the offset is 0 - 2 = -2: left of the
        // pen again.
        ink.offset = low - start;
    }
    return ink;
}

GlyphAtlas::Ink GlyphAtlas::Outline(const Ink& ink, float reach, float opacity) {
    // Room for the farthest copy and the texel its filtering reaches.
    const int margin = static_cast<int>(std::ceil(reach)) + 1;
    // The picture grows by the margin on each side and its offset moves back as much, so the ink
    // keeps its place from the pen. A reach of 1.5 gives a margin of 3, and ink 10 wide becomes
    // 16.
    Ink out;
    out.size = ink.size + 2 * margin;
    out.offset = ink.offset - margin;
    out.coverage.resize(static_cast<size_t>(out.size.x) * static_cast<size_t>(out.size.y));
    const auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= ink.size.x || y >= ink.size.y) return 0.0f;
        return static_cast<float>(ink.coverage[static_cast<size_t>(y * ink.size.x + x)]) / 255.0f;
    };
    // A copy moved by a fraction of a texel is sampled between texels, as bilinear filtering does.
    const auto sample = [&](float x, float y) {
        const float x0 = std::floor(x), y0 = std::floor(y);
        const float tx = x - x0, ty = y - y0;
        const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
        const float top = at(ix, iy) * (1.0f - tx) + at(ix + 1, iy) * tx;
        const float bottom = at(ix, iy + 1) * (1.0f - tx) + at(ix + 1, iy + 1) * tx;
        return top * (1.0f - ty) + bottom * ty;
    };
    const glm::vec2 directions[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int y = 0; y < out.size.y; ++y) {
        for (int x = 0; x < out.size.x; ++x) {
            // Copies of one colour laid over each other let through what none of them covers.
            float through = 1.0f;
            for (const glm::vec2& direction : directions) {
                // A copy moved by some distance shows here what the ink has that distance back, so
                // the move is subtracted. Diagonal copies move by the full reach on both axes,
                // which the margin covers since it is counted per axis.
                const glm::vec2 from = glm::vec2(x - margin, y - margin) - direction * reach;
                // Two full copies at opacity 0.5 let through 0.5 * 0.5 = 0.25, which leaves a
                // coverage of 0.75, stored as 191.
                through *= 1.0f - opacity * sample(from.x, from.y);
            }
            out.coverage[static_cast<size_t>(y * out.size.x + x)] =
                static_cast<uint8_t>(std::lround((1.0f - through) * 255.0f));
        }
    }
    return out;
}

// Tries the pages in order, then a new page, then the page drawn from longest ago. The outputs are
// written only when a place is found.
bool GlyphAtlas::Allocate(glm::ivec2 cell, int& page, glm::ivec2& at) {
    auto placeIn = [&](size_t index) {
        const std::optional<glm::ivec2> spot = pages_[index].packer.Place(cell);
        if (!spot) return false;
        page = static_cast<int>(index);
        at = *spot;
        // A page being filled in this frame holds glyphs this frame draws.
        pages_[index].lastDrawn = frame_;
        return true;
    };
    for (size_t i = 0; i < pages_.size(); ++i)
        if (placeIn(i)) return true;
    // When the page's texture cannot be made, the search goes on to emptying an old page.
    if (static_cast<int>(pages_.size()) < MaxPages && AddPage()) return placeIn(pages_.size() - 1);
    size_t oldest = pages_.size();
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Pages of the current frame are passed over: overwriting their texels would change glyphs
        // that this frame still draws.
        if (pages_[i].lastDrawn >= frame_) continue;
        if (oldest == pages_.size() || pages_[i].lastDrawn < pages_[oldest].lastDrawn) oldest = i;
    }
    if (oldest == pages_.size()) return false;
    Empty(oldest);
    return placeIn(oldest);
}

bool GlyphAtlas::AddPage() {
    Page page;
    page.texture = Texture::CreateStorage(PageSize, PageSize, GL_R8, GL_RED, GL_UNSIGNED_BYTE,
                                          "Glyphs " + std::to_string(pages_.size() + 1));
    if (!page.texture) return false;
    // Labels drawn at a fractional place or scale filter their glyphs as their pictures were.
    page.texture->SetFilter(TextureFilter::Linear);
    pages_.push_back(std::move(page));
    return true;
}

void GlyphAtlas::Empty(size_t page) {
    pages_[page].packer.Reset();
    // Entries must go along with the packer's shelves, or they would point at cells given to other
    // glyphs. Glyphs without ink have page -1 and stay. The old texels remain in the texture until
    // new cells cover them.
    std::erase_if(glyphs_, [&](const auto& entry) { return entry.second.page == static_cast<int>(page); });
    ++epoch_;
}

bool GlyphAtlas::Upload(const Ink& ink, int page, glm::ivec2 at) {
    // The cell with its transparent border, rows bottom first as the texture keeps them.
    const glm::ivec2 cell = ink.size + 2 * Padding;
    // The border is uploaded as zeros along with the ink, which clears what an emptied page still
    // holds there.
    std::vector<uint8_t> texels(static_cast<size_t>(cell.x) * static_cast<size_t>(cell.y), 0);
    for (int y = 0; y < ink.size.y; ++y) {
        // Flips the rows: for ink 3 high, the top row 0 goes to cell row 4 and the bottom row 2 to
        // row 2, just above the padding.
        const int row = Padding + ink.size.y - 1 - y;
        std::copy_n(ink.coverage.begin() + static_cast<ptrdiff_t>(y) * ink.size.x, ink.size.x,
                    texels.begin() + static_cast<ptrdiff_t>(row) * cell.x + Padding);
    }
    return PageTexture(page)->UpdateRegion(at.x, at.y, cell.x, cell.y, texels.data());
}

void GlyphAtlas::Touch(int page) {
    // The range check lets a glyph without ink pass its page of -1 here.
    if (page >= 0 && page < static_cast<int>(pages_.size()))
        pages_[static_cast<size_t>(page)].lastDrawn = frame_;
}

// Raises the epoch as Empty does, since places found earlier now name pages that are gone. fonts_
// is kept, so font numbers in existing keys still hold.
void GlyphAtlas::Release() {
    pages_.clear();
    glyphs_.clear();
    ++epoch_;
}

}  // namespace eng
