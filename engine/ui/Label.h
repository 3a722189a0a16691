#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/gfx/Texture.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace eng {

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

// UTF-8 text in any script the game font covers. The text is drawn by SDL_ttf at the pixel size
// it covers on screen (fontSize in canvas units times the canvas scale), so it stays sharp on
// every screen; the picture is made again only when the text, the size, the wrap width or the
// layout settings change. Colour, shadow and outline come from the vertex colours.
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
    // How many times the picture was made (tests check that it is not remade every frame).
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
    // Remakes the picture when the layout changed; answers false when there is nothing to draw.
    bool Refresh();

    Key key_;
    bool rendered_ = false;
    std::shared_ptr<Texture> texture_;
    glm::ivec2 pixels_{0, 0};
    int renderCount_ = 0;
};

}  // namespace eng
