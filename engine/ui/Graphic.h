#pragma once
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;
class UiGeometry;

// Something an interface draws inside its rect transform: a colour, and whether it catches
// touches (a raycast target hides what lies below it from touches, drawn or not).
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    template <class T>
    static void Reflect(T& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }

    RectTransform* GetRectTransform() const;

    // What the geometry samples; white when the graphic has no picture.
    virtual std::shared_ptr<Texture> MainTexture() const = 0;
    // Appends the geometry in the element's own space, coloured with VertexColor().
    virtual void Populate(UiGeometry& out) = 0;

    // A multiplier that controls set (the pressed and disabled looks), kept apart from the
    // colour so that code and tweens that set the colour are not undone by a press.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& Tint() const { return tint_; }
    glm::vec4 VertexColor() const;

  protected:
    void JoinLists(ComponentLists& lists) override;
    void LeaveLists(ComponentLists& lists) override;

  private:
    Color tint_ = Color::White();
};

}  // namespace eng
