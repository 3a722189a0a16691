/*
 * Ties a pixel rectangle of a texture to its texture coordinates, worked out once in the
 * constructor; FromTexture feeds that constructor the full texture.
 */
#include "engine/gfx/Sprite.h"

namespace eng {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, const Rect& rect,
               const glm::vec2& textureSize, const glm::vec2& pivot, const glm::vec4& border,
               float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : DefaultPixelsPerUnit) {
    // Without a usable size uvRect_ stays all zeros instead of dividing by zero.
    if (textureSize.x > 0.0f && textureSize.y > 0.0f) {
        // In a 256 pixel wide texture, x 64 and width 32 become 0.25 and 0.125.
        uvRect_ = {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x,
                   rect.height / textureSize.y};
    }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const glm::vec2& pivot,
                                            float pixelsPerUnit) {
    if (!texture) return nullptr;
    const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Copied before the texture pointer is moved away in the call below.
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), Rect{0.0f, 0.0f, size.x, size.y},
                                    size, pivot, glm::vec4(0.0f), pixelsPerUnit);
}

}  // namespace eng
