/*
 * Builds the world-space quad and box of a sprite from its size, pivot, flips and the object's
 * transform; the batcher copies the quad straight into its vertex list.
 */
#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/scene/Transform.h"

namespace eng {

std::shared_ptr<Texture> SpriteRenderer::GetTexture() const {
    return sprite ? sprite->GetTexture() : nullptr;
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const {
    // Loaded through the cache, so sprites without a material share one pointer and can batch
    // together.
    return Resources::Load<Material>("Builtin/Sprite");
}

::eng::Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    const glm::vec2 size = sprite->Size();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) and size (2, 1) give min (-1, -0.5)
    // and max (1, 0.5).
    const glm::vec2 min = -sprite->Pivot() * size;
    return {glm::vec3(min, 0.0f), glm::vec3(min + size, 0.0f)};
}

std::array<Vertex, 4> SpriteRenderer::WorldQuad() const {
    std::array<Vertex, 4> quad{};
    if (!sprite) return quad;
    const ::eng::Bounds local = LocalBounds();
    const Rect& uv = sprite->UvRect();
    float u0 = uv.x, u1 = uv.XMax(), v0 = uv.y, v1 = uv.YMax();
    // Only the texture coordinates swap; the corners stay, so flipping changes neither the box nor
    // the winding.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const glm::vec3 corners[4] = {{local.min.x, local.min.y, 0.0f},
                                  {local.max.x, local.min.y, 0.0f},
                                  {local.max.x, local.max.y, 0.0f},
                                  {local.min.x, local.max.y, 0.0f}};
    const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const glm::vec4 tint = color.ToVec4();
    for (int i = 0; i < 4; ++i) {
        quad[i].position = glm::vec3(toWorld * glm::vec4(corners[i], 1.0f));
        quad[i].uv = uvs[i];
        quad[i].color = tint;
    }
    return quad;
}

::eng::Bounds SpriteRenderer::Bounds() const {
    return WorldBoxAround(LocalBounds());
}

}  // namespace eng
