#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"

namespace eng {

// A rectangle of a texture drawn as an image.
//  rect: in texture pixels, origin at the texture's bottom left (as texture coordinates);
//  uvRect: the same rectangle in texture coordinates 0..1;
//  pivot: the sprite's origin as a fraction of rect (0.5, 0.5 is its centre);
//  border: the nine-slice insets in pixels, left, bottom, right, top;
//  pixelsPerUnit: texture pixels per world unit, so Size() is rect's size in world units.
class Sprite {
  public:
    // `textureSize` is the size in pixels that rect is measured against; uvRect divides by it.
    Sprite(std::string name, std::shared_ptr<Texture> texture, const Rect& rect, const glm::vec2& textureSize,
           const glm::vec2& pivot = {0.5f, 0.5f}, const glm::vec4& border = glm::vec4(0.0f),
           float pixelsPerUnit = DefaultPixelsPerUnit);

    // The whole texture as one sprite. Answers none for no texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               const glm::vec2& pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = DefaultPixelsPerUnit);

    static constexpr float DefaultPixelsPerUnit = 100.0f;

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    const Rect& UvRect() const { return uvRect_; }
    const glm::vec2& Pivot() const { return pivot_; }
    const glm::vec4& Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 Size() const { return glm::vec2(rect_.width, rect_.height) / pixelsPerUnit_; }

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Rect uvRect_;
    glm::vec2 pivot_;
    glm::vec4 border_;
    float pixelsPerUnit_;
};

}  // namespace eng
