#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/glyphs/Glyph.h"
#include "engine/ui/glyphs/TextLayout.h"

namespace eng {

class GlyphAtlas;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// Overflow: lines run past the rect; Truncate: lines below the rect and text beside it are cut.
enum class TextOverflow { Overflow, Truncate };

template <>
struct EnumNames<TextAnchor> {
    static const std::vector<std::pair<std::string_view, TextAnchor>>& Get();
};
template <>
struct EnumNames<TextOverflow> {
    static const std::vector<std::pair<std::string_view, TextOverflow>>& Get();
};

// UTF-8 text in any script the game font covers, drawn at the pixel size it covers on screen
// (fontSize in canvas units times the canvas scale), so it stays sharp on every screen. Its
// glyphs come from the interface's glyph atlas, one quad each, placed as SDL_ttf places them in
// a line; the layout is made again only when the text, the size, the wrap width or the layout
// settings change, and a new text uploads only the glyphs the atlas did not hold yet. Colour,
// shadow and outline come from the vertex colours: the shadow is the glyphs once more at an
// offset, the outline the atlas's outline of each glyph (its coverage laid eight times around
// it, outlineWidth away, in the outline colour's opacity), drawn between the two. A label that
// fades fades its outline evenly with its text.
class Label : public Graphic {
    ENG_COMPONENT("Label")
  public:
    static constexpr const char* DefaultFont = "Fonts/GameFont";

    std::string text;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f;
    bool bold = false;
    std::string font = DefaultFont;
    // An outline of this width in canvas units (0: none) and a drop shadow at this offset.
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;
    Color shadowColor = Color(0, 0, 0, 0.5f);
    glm::vec2 shadowOffset{0.0f, 0.0f};

    template <class T>
    static void Reflect(T& t) {
        Graphic::Reflect(t);
        t.Field("text", &Label::text);
        t.Field("fontSize", &Label::fontSize);
        t.Field("alignment", &Label::alignment);
        t.Field("wrapping", &Label::wrapping);
        t.Field("overflow", &Label::overflow);
        t.Field("lineSpacing", &Label::lineSpacing);
        t.Field("bold", &Label::bold);
        t.Field("font", &Label::font);
        t.Field("outlineColor", &Label::outlineColor);
        t.Field("outlineWidth", &Label::outlineWidth);
        t.Field("shadowColor", &Label::shadowColor);
        t.Field("shadowOffset", &Label::shadowOffset);
    }

    std::shared_ptr<Texture> MainTexture() const override;
    void Populate(UiGeometry& out) override;

    // The size of the drawn text in canvas units, laid out as it would be now.
    glm::vec2 TextSize();
    // How many times the text was laid out (tests check that it is not laid out every frame).
    int RenderCount() const { return renderCount_; }

  private:
    struct Key {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        int maxHeight = 0;
        bool bold = false;
        float lineSpacing = 1.0f;
        int align = 0;
        bool operator==(const Key&) const = default;
    };
    // A laid-out glyph with ink, as the atlas holds it, and its outline (no page without one).
    struct DrawnGlyph {
        glm::ivec2 pen{0, 0};
        Glyph glyph;
        Glyph outline;
    };
    struct GlyphQuad {
        int page = 0;
        Rect quad;
        Rect uv;
    };
    // Lays the text out again when the layout changed; answers false when there is nothing to draw.
    bool Refresh();
    // The outline's reach in sixty-fourths of a pixel (0: none drawn) and its colour's opacity
    // out of 255, which its glyphs in the atlas are made with.
    int OutlineReach() const;
    int OutlineOpacity() const;
    // Finds the glyphs in the atlas again when the layout, the outline or the atlas changed.
    void Resolve(GlyphAtlas& atlas);
    // Where the glyphs' quads (or their outlines') and texels lie for a picture of the text whose
    // bottom left is at `origin` (canvas units), the glyphs of each page together. A truncated
    // label cuts them `spread` canvas units beside its rect.
    void PlaceQuads(glm::vec2 origin, Glyph DrawnGlyph::*which, float spread,
                    std::vector<GlyphQuad>& quads) const;
    // Appends one pass over every quad (the shadow, the outline or the text itself), shifted by
    // `by` canvas units.
    static void AddPass(UiGeometry& out, const GlyphAtlas& atlas, const std::vector<GlyphQuad>& quads,
                        glm::vec2 by, const glm::vec4& colour);

    Key key_;
    bool laidOut_ = false;
    TextLayout layout_;
    std::vector<DrawnGlyph> drawn_;
    std::vector<int> pages_;  // the atlas pages drawn_ samples, in order
    std::vector<GlyphQuad> quads_;
    std::vector<GlyphQuad> outlineQuads_;
    int resolvedOutline_ = 0;
    int resolvedOpacity_ = 0;
    bool resolved_ = false;
    uint64_t resolvedEpoch_ = 0;
    const GlyphAtlas* resolvedIn_ = nullptr;
    std::shared_ptr<Texture> mainTexture_;
    int renderCount_ = 0;
};

}  // namespace eng
