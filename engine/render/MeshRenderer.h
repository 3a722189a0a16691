#pragma once
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

// Draws a mesh with the object's transform. Nothing is drawn without a mesh and a material.
class MeshRenderer : public Renderer {
    ENG_COMPONENT("MeshRenderer")
  public:
    std::shared_ptr<Mesh> mesh;

    static void Reflect(auto& t) {
        ReflectRenderer(t);
        t.Field("mesh", &MeshRenderer::mesh);
    }

    ::eng::Bounds Bounds() const override;
    bool HasGeometry() const override { return mesh && mesh->VertexCount() > 0; }
    void DrawWith(const Material& material, const glm::mat4& viewProj) const override;
};

}  // namespace eng
