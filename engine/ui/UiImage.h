#pragma once
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"

#if __has_include("engine/render/RenderAssets.h")
#include "engine/render/RenderAssets.h"
#define ENG_UI_SPRITE_ASSETS 1
#endif

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static const std::vector<std::pair<std::string_view, ImageType>>& Get();
};
template <>
struct EnumNames<FillMethod> {
    static const std::vector<std::pair<std::string_view, FillMethod>>& Get();
};

// A sprite drawn over the rect transform (templates call it "Image"):
//  Simple: the whole sprite stretched over the rect (or fitted, with preserveAspect);
//  Sliced: nine-slice, the corners keep their size and the edges and centre stretch;
//  Filled: the part fillAmount (0..1) of the sprite, cut horizontally, vertically or as a
//    clockwise or counter-clockwise sweep from the fill origin.
// Without a sprite it draws a rectangle of its colour. In templates the type is "imageType", since
// "type" names the component.
class UiImage : public Graphic {
    ENG_COMPONENT("Image")
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    template <class T>
    static void Reflect(T& t) {
        Graphic::Reflect(t);
#ifdef ENG_UI_SPRITE_ASSETS
        t.Field("sprite", &UiImage::sprite);
#endif
        t.Field("imageType", &UiImage::type);
        t.Field("fillMethod", &UiImage::fillMethod);
        t.Field("fillOrigin", &UiImage::fillOrigin);
        t.Field("fillAmount", &UiImage::fillAmount);
        t.Field("fillClockwise", &UiImage::fillClockwise);
        t.Field("fillCenter", &UiImage::fillCenter);
        t.Field("preserveAspect", &UiImage::preserveAspect);
    }

    // Sizes the rect transform to the sprite's own size.
    void SetNativeSize();
    // The sprite's size in canvas units (zero without a sprite).
    glm::vec2 NativeSize() const;

    std::shared_ptr<Texture> MainTexture() const override;
    void Populate(UiGeometry& out) override;

  private:
    Rect SpriteUv() const;
    void PopulateSimple(UiGeometry& out, const Rect& rect) const;
    void PopulateSliced(UiGeometry& out, const Rect& rect) const;
    void PopulateFilled(UiGeometry& out, const Rect& rect) const;
    void PopulateRadial(UiGeometry& out, const Rect& rect, float amount) const;
};

}  // namespace eng
