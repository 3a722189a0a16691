/*
 * Turns a string into textured quads cut from the glyph atlas. Populate runs the stages in order:
 * Refresh lays the text out, Resolve finds its glyphs in the atlas, PlaceQuads positions and clips
 * them, and AddPass emits them once each for shadow, outline and text. Each stage reads members
 * the one before it filled, so none can be skipped or moved. The layout is in screen pixels with y
 * running down, the quads in canvas units with y running up, which is why the scale factor and a
 * vertical flip recur.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/glyphs/GlyphAtlas.h"

namespace eng {

const std::vector<std::pair<std::string_view, TextAnchor>>& EnumNames<TextAnchor>::Get() {
    static const std::vector<std::pair<std::string_view, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

const std::vector<std::pair<std::string_view, TextOverflow>>& EnumNames<TextOverflow>::Get() {
    static const std::vector<std::pair<std::string_view, TextOverflow>> names = {
        {"Overflow", TextOverflow::Overflow}, {"Truncate", TextOverflow::Truncate}};
    return names;
}

// This is only the first page the glyphs use, white before any are resolved; AddPass switches to
// the other pages while drawing.
std::shared_ptr<Texture> Label::MainTexture() const {
    return mainTexture_ ? mainTexture_ : GfxDevice::WhiteTexture();
}

// Answers whether there is anything to draw, and lays the text out again only when something in
// the key has changed. Colours, outline and shadow stay out of the key because they do not move
// glyphs.
bool Label::Refresh() {
    const RectTransform* transform = GetRectTransform();
    if (!transform) return false;
    const Rect rect = transform->LocalRect();
    const float scale = Canvas::ScaleFactor();
    Key key;
    key.text = text;
    key.font = font;
    // Text is laid out at its size on screen: a fontSize of 30 at scale 1.5 gives 45 pixels.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // 0 is the value for no wrapping, so a rect narrower than a pixel is held at 1 to keep
    // wrapping on. The height limit below does the same.
    key.wrapWidth = wrapping ? std::max(1, static_cast<int>(std::floor(rect.width * scale + 0.5f))) : 0;
    key.maxHeight = overflow == TextOverflow::Truncate
                        ? std::max(1, static_cast<int>(std::floor(rect.height * scale + 0.5f)))
                        : 0;
    key.bold = bold;
    key.lineSpacing = lineSpacing;
    // Only the column matters to the layout; Populate applies the row when it places the finished
    // text.
    key.align = static_cast<int>(alignment) % 3;
    if (laidOut_ && key == key_) return !layout_.Empty();

    key_ = key;
    laidOut_ = true;
    // The glyphs found for the old layout no longer match, so Resolve must run again.
    resolved_ = false;
    ++renderCount_;
    TTF_Font* ttf = text.empty() ? nullptr : FontCache::Get(font, key.pixelSize);
    TextStyle style;
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.align = static_cast<TextAlign>(key.align);
    style.wrapWidth = key.wrapWidth;
    style.maxHeight = key.maxHeight;
    layout_ = TextLayout::Make(ttf, text, style);
    return !layout_.Empty();
}

// The outline's width in 64ths of a pixel: a width of 2 at scale 1.5 gives 192. 0 means no
// outline, so a very thin visible one is held at 1.
int Label::OutlineReach() const {
    if (outlineWidth <= 0.0f || outlineColor.a <= 0.0f) return 0;
    return std::max(1, static_cast<int>(std::lround(outlineWidth * Canvas::ScaleFactor() * 64.0f)));
}

// An alpha of 0.5 becomes 128; the whole number can serve as part of a glyph's key.
int Label::OutlineOpacity() const {
    return static_cast<int>(std::lround(std::clamp(outlineColor.a, 0.0f, 1.0f) * 255.0f));
}

void Label::Resolve(GlyphAtlas& atlas) {
    const int outline = OutlineReach();
    const int opacity = OutlineOpacity();
    // The glyphs are kept as copies, so they hold only for the same atlas at the same epoch and
    // with the same outline.
    if (resolved_ && resolvedIn_ == &atlas && resolvedEpoch_ == atlas.Epoch() &&
        resolvedOutline_ == outline && resolvedOpacity_ == opacity)
        return;
    drawn_.clear();
    pages_.clear();
    const int fontId = atlas.FontId(key_.font);
    // Drawn from in this frame, so that the glyphs found after it cannot empty its page.
    auto use = [&](const Glyph* glyph) {
        if (!glyph || !glyph->HasInk()) return Glyph{};
        atlas.Touch(glyph->page);
        if (std::find(pages_.begin(), pages_.end(), glyph->page) == pages_.end())
            pages_.push_back(glyph->page);
        return *glyph;
    };
    for (const PlacedGlyph& placed : layout_.Glyphs()) {
        GlyphKey key{fontId, key_.pixelSize, key_.bold, placed.codePoint, 0, 255};
        DrawnGlyph drawn{placed.pen, use(atlas.Find(key)), {}};
        // Blank glyphs such as spaces can be dropped because each pen position already includes
        // the gap.
        if (!drawn.glyph.HasInk()) continue;
        if (outline > 0) {
            // The outline is a separate atlas glyph at the same pen, found by changing the last
            // two parts of the key.
            key.outline = outline;
            key.opacity = opacity;
            drawn.outline = use(atlas.Find(key));
        }
        drawn_.push_back(drawn);
    }
    resolved_ = true;
    resolvedIn_ = &atlas;
    // Read after the lookups, so that a change of epoch during them does not by itself force
    // another resolve.
    resolvedEpoch_ = atlas.Epoch();
    resolvedOutline_ = outline;
    resolvedOpacity_ = opacity;
    mainTexture_ = pages_.empty() ? nullptr : atlas.PageTexture(pages_.front());
}

// Refreshes first, so the size is current even before the label has drawn; it is zero without text
// or a rect transform.
glm::vec2 Label::TextSize() {
    if (!Refresh()) return glm::vec2(0.0f);
    return glm::vec2(layout_.Size()) / Canvas::ScaleFactor();
}

// Builds quads for either the text or the outline glyphs, as `which` selects. `spread` is how far,
// in canvas units, they may reach beyond the text's picture. Going page by page keeps quads of one
// texture together, so AddPass sets each page once.
void Label::PlaceQuads(glm::vec2 origin, Glyph DrawnGlyph::*which, float spread,
                       std::vector<GlyphQuad>& quads) const {
    quads.clear();
    const float scale = Canvas::ScaleFactor();
    const glm::vec2 picture(layout_.Size());
    const Rect rect = GetRectTransform()->LocalRect();
    const float texels = static_cast<float>(GlyphAtlas::PageSize);
    for (int page : pages_) {
        for (const DrawnGlyph& drawn : drawn_) {
            const Glyph& glyph = drawn.*which;
            if (glyph.page != page) continue;
            // The ink and a texel of its transparent border all round, so that a label drawn
            // between pixels or scaled filters its edges as a picture of the whole text did; the
            // picture's rows run down from its top, the page's texels up from its bottom.
            const glm::vec2 at = glm::vec2(drawn.pen + glyph.offset) - 1.0f;
            // A glyph of 10 by 12 texels gets a quad of 12 by 14, starting one texel earlier on
            // both axes.
            const glm::vec2 size = glm::vec2(glyph.size) + 2.0f;
            const glm::vec2 texel = glm::vec2(glyph.texel) - 1.0f;
            // Only what lies inside the text's picture shows, as in the picture (the outline
            // reaches as far beyond it as the copies it stands for were moved).
            const glm::vec2 reach(spread * scale);
            const glm::vec2 low = glm::max(at, -reach);
            const glm::vec2 high = glm::min(at + size, picture + reach);
            if (high.x <= low.x || high.y <= low.y) continue;
            // `origin` is the text's lower left corner. In a picture 40 pixels high at scale 2, a
            // glyph whose lowest row ends at 10 starts (40 - 10) / 2 = 15 units above it. Rows
            // clipped off the bottom raise the starting texel by as many.
            GlyphQuad quad{page,
                           {origin.x + low.x / scale, origin.y + (picture.y - high.y) / scale,
                            (high.x - low.x) / scale, (high.y - low.y) / scale},
                           {(texel.x + low.x - at.x) / texels, (texel.y + at.y + size.y - high.y) / texels,
                            (high.x - low.x) / texels, (high.y - low.y) / texels}};
            if (overflow == TextOverflow::Truncate) {
                // Text beside the rect is cut, before the shadow moves.
                Rect& q = quad.quad;
                const float left = std::max(q.x, rect.x - spread);
                const float right = std::min(q.XMax(), rect.XMax() + spread);
                if (right <= left) continue;
                // The texture is cut in the same proportion as the quad: losing 2 of 10 units on
                // the left moves uv.x by a fifth of its width. This needs the uncut q.x and
                // q.width, so the quad is changed last.
                quad.uv.x += (left - q.x) / q.width * quad.uv.width;
                quad.uv.width *= (right - left) / q.width;
                q.x = left;
                q.width = right - left;
            }
            quads.push_back(quad);
        }
    }
}

// `by` shifts the finished quads, which lets the shadow reuse those of the text.
void Label::AddPass(UiGeometry& out, const GlyphAtlas& atlas, const std::vector<GlyphQuad>& quads,
                    glm::vec2 by, const glm::vec4& colour) {
    int page = -1;
    for (const GlyphQuad& glyph : quads) {
        if (glyph.page != page) {
            page = glyph.page;
            out.SetTexture(atlas.PageTexture(page));
        }
        const Rect& q = glyph.quad;
        out.AddQuad({q.x + by.x, q.y + by.y, q.width, q.height}, glyph.uv, colour);
    }
}

void Label::Populate(UiGeometry& out) {
    if (!Refresh()) return;
    UiRenderer* ui = Services::Get<UiRenderer>();
    if (!ui) return;
    GlyphAtlas& atlas = ui->Glyphs();
    Resolve(atlas);
    if (drawn_.empty()) return;
    // Resolve returns early when nothing has changed, without touching its pages, so they are
    // marked as in use here on each draw.
    for (int page : pages_) atlas.Touch(page);

    const RectTransform* transform = GetRectTransform();
    const Rect rect = transform->LocalRect();
    const float scale = Canvas::ScaleFactor();
    const glm::vec2 size = glm::vec2(layout_.Size()) / scale;
    // The anchor counts along rows from the top left: value 5 gives column 2 and row 1, the middle
    // right.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // The lower left corner already suits column 0 and row 2, so only the other cases move it.
    glm::vec2 origin(rect.x, rect.y);
    if (column == 1) origin.x = rect.x + (rect.width - size.x) * 0.5f;
    if (column == 2) origin.x = rect.XMax() - size.x;
    if (row == 0) origin.y = rect.YMax() - size.y;
    if (row == 1) origin.y = rect.y + (rect.height - size.y) * 0.5f;

    // When a texel lands on exactly one pixel, put it on the pixel grid so glyphs stay sharp.
    const glm::mat4& world = transform->GetTransform().LocalToWorld();
    // True when the label is not rotated and one canvas unit covers exactly `scale` pixels, within
    // a thousandth.
    const bool pixelAligned = std::abs(world[0][1]) < 1e-4f && std::abs(world[1][0]) < 1e-4f &&
                              std::abs(world[0][0] - scale) < 1e-3f * scale &&
                              std::abs(world[1][1] - scale) < 1e-3f * scale;
    if (pixelAligned) {
        const glm::vec2 onScreen(world * glm::vec4(origin, 0.0f, 1.0f));
        // An origin landing at pixel 100.3 with scale 1.5 moves by -0.3 / 1.5 = -0.2 units, to
        // pixel 100.
        origin += (glm::round(onScreen) - onScreen) / scale;
    }

    // The shadow, then the outline, then the text: each a pass over every glyph, so the passes
    // lie on each other as whole pictures of the text did.
    PlaceQuads(origin, &DrawnGlyph::glyph, 0.0f, quads_);
    if (shadowOffset != glm::vec2(0.0f) && shadowColor.a > 0.0f) {
        glm::vec4 shade = shadowColor.ToVec4() * Tint().ToVec4();
        // The label's own alpha fades the shadow with it, while its colour leaves the shadow's hue
        // alone.
        shade.a *= color.a;
        AddPass(out, atlas, quads_, shadowOffset, shade);
    }
    if (resolvedOutline_ > 0) {
        // The outline colour's own opacity is in its glyphs; what fades the label fades it.
        glm::vec4 edge = outlineColor.ToVec4() * Tint().ToVec4();
        edge.a = Tint().a * color.a;
        // Outline quads go to their own list because the text quads are still needed for the last
        // pass.
        PlaceQuads(origin, &DrawnGlyph::outline, outlineWidth, outlineQuads_);
        AddPass(out, atlas, outlineQuads_, glm::vec2(0.0f), edge);
    }
    AddPass(out, atlas, quads_, glm::vec2(0.0f), VertexColor());
}

}  // namespace eng
