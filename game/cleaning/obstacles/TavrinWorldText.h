#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace game {

// Text standing in the level itself rather than on the interface: drawn with the game font into
// a picture that the object's SpriteRenderer shows, `height` world units tall per line, tinted by
// the renderer's colour. The picture is made again only when the text changes.
class TavrinWorldText : public eng::Component {
    ENG_COMPONENT("TavrinWorldText")
  public:
    // Pixels a line is drawn with; the picture is scaled so a line measures `height`.
    static constexpr int PixelSize = 96;

    std::string text;
    // World units of one line.
    float height = 0.6f;
    bool bold = true;
    std::string font = eng::Label::DefaultFont;

    static void Reflect(auto& t) {
        t.Field("text", &TavrinWorldText::text);
        t.Field("height", &TavrinWorldText::height);
        t.Field("bold", &TavrinWorldText::bold);
        t.Field("font", &TavrinWorldText::font);
    }

    void SetText(const std::string& value);
    // How many times the picture was drawn.
    int RenderCount() const { return renderCount_; }

    void Start() override;

  private:
    void Render();

    std::shared_ptr<eng::Texture> texture_;
    std::string shown_;
    bool rendered_ = false;
    int renderCount_ = 0;
};

}  // namespace game
