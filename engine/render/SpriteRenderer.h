#pragma once
#include <array>
#include <memory>

#include "engine/core/Color.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

// Draws a sprite as a quad of its size in world units (pixels over pixelsPerUnit), placed so
// that its pivot sits on the object's position, tinted by color. Without a material it uses
// "Builtin/Sprite". Sprites that share a texture and a material are drawn together in one
// batch.
class SpriteRenderer : public Renderer {
    ENG_COMPONENT("SpriteRenderer")
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    static void Reflect(auto& t) {
        ReflectRenderer(t);
        t.Field("sprite", &SpriteRenderer::sprite);
        t.Field("color", &SpriteRenderer::color);
        t.Field("flipX", &SpriteRenderer::flipX);
        t.Field("flipY", &SpriteRenderer::flipY);
    }

    // The texture batches are formed by (the sprite's), or none without a sprite.
    std::shared_ptr<Texture> GetTexture() const;

    // The quad's corners in world space, counter-clockwise from the bottom left of the sprite
    // (before flipping), with their texture coordinates and the tint.
    std::array<Vertex, 4> WorldQuad() const;
    ::eng::Bounds Bounds() const override;
    bool HasGeometry() const override { return static_cast<bool>(sprite); }

  protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

  private:
    ::eng::Bounds LocalBounds() const;
};

}  // namespace eng
