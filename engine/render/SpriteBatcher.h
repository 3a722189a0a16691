#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/MaterialVariants.h"

namespace eng {

class SpriteRenderer;

// Draws runs of sprites that share a material and a texture as one mesh in world space, so
// hundreds of bubbles or dirt pieces cost one draw call. Sprites are drawn in the order they
// are added; a sprite that cannot join the pending run draws that run first.
class SpriteBatcher {
  public:
    // 16-bit indices address four vertices per sprite.
    static constexpr size_t MaxSpritesPerBatch = 65536 / 4;

    // Starts a camera's drawing: the batch meshes are reused from the first on.
    void Begin(const glm::mat4& viewProj);
    void Add(const SpriteRenderer& sprite, const std::shared_ptr<Material>& material);
    // Draws the pending run, if any.
    void Flush();

    // Batches drawn since Begin.
    int Batches() const { return batches_; }
    MaterialVariants& Variants() { return variants_; }
    // Frees the meshes and material copies (before the GL context goes).
    void Release();
    // Lets go of the last batch's material and texture and of the material copies, keeping the
    // meshes: what a scene drew may go with it.
    void ForgetDrawn();

  private:
    std::shared_ptr<Mesh> NextMesh();

    glm::mat4 viewProj_{1.0f};
    std::shared_ptr<Material> material_;
    std::shared_ptr<Texture> texture_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    size_t nextMesh_ = 0;
    int batches_ = 0;
    MaterialVariants variants_;
};

}  // namespace eng
