/*
 * Gathers sprite quads into one vertex and index list and draws them when the material or texture
 * changes, the 16-bit index range is full, or Flush is called. Begin must come first for each
 * camera, and a final Flush draws what is pending.
 */
#include "engine/render/SpriteBatcher.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void SpriteBatcher::Begin(const glm::mat4& viewProj) {
    viewProj_ = viewProj;
    material_.reset();
    texture_.reset();
    vertices_.clear();
    indices_.clear();
    nextMesh_ = 0;
    batches_ = 0;
}

void SpriteBatcher::Add(const SpriteRenderer& sprite, const std::shared_ptr<Material>& material) {
    std::shared_ptr<Texture> texture = sprite.GetTexture();
    const size_t count = vertices_.size() / 4;
    // Materials and textures are compared by pointer, so equal copies still split a run.
    if (count > 0 && (material != material_ || texture != texture_ || count >= MaxSpritesPerBatch)) Flush();
    material_ = material;
    texture_ = std::move(texture);
    // The second sprite has base 4 and indices 4, 5, 6, 4, 6, 7; the 16384th has base 65532 and
    // ends at 65535, the largest 16-bit index.
    const auto base = static_cast<uint16_t>(vertices_.size());
    for (const Vertex& v : sprite.WorldQuad()) vertices_.push_back(v);
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<uint16_t>(base + i));
}

void SpriteBatcher::Flush() {
    if (vertices_.empty() || !material_) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    std::shared_ptr<Material> drawWith = variants_.WithMainTexture(material_, texture_);
    std::shared_ptr<Mesh> mesh = NextMesh();
    mesh->SetVertices(vertices_);
    mesh->SetIndices(std::span<const uint16_t>(indices_));
    // The vertices are already in world space, hence the identity model matrix.
    if (GfxDevice::DrawMesh(*mesh, *drawWith, glm::mat4(1.0f), viewProj_)) ++batches_;
    vertices_.clear();
    indices_.clear();
}

std::shared_ptr<Mesh> SpriteBatcher::NextMesh() {
    if (nextMesh_ == meshes_.size()) meshes_.push_back(std::make_shared<Mesh>(MeshUsage::Dynamic));
    return meshes_[nextMesh_++];
}

void SpriteBatcher::ForgetDrawn() {
    Begin(glm::mat4(1.0f));
    variants_.Clear();
}

void SpriteBatcher::Release() {
    Begin(glm::mat4(1.0f));
    meshes_.clear();
    variants_.Clear();
}

}  // namespace eng
