#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

// Draws a line through its points, given in the object's own space, as a flat ribbon facing the
// cameras (across the line in the x-y plane). Its width runs from startWidth at the first point
// to endWidth at the last and its colour from startColor to endColor, both by the distance along
// the line. Without a material it draws with "Materials/Lines": unlit vertex colours, blended by
// their alpha, no depth writes and no culling, so it shows over what it crosses.
class LineRenderer : public Renderer {
    ENG_COMPONENT("LineRenderer")
  public:
    static constexpr const char* DefaultMaterialPath = "Materials/Lines";

    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    static void Reflect(auto& t) {
        ReflectRenderer(t);
        t.Field("positions", &LineRenderer::positions);
        t.Field("startWidth", &LineRenderer::startWidth);
        t.Field("endWidth", &LineRenderer::endWidth);
        t.Field("startColor", &LineRenderer::startColor);
        t.Field("endColor", &LineRenderer::endColor);
    }

    // The ribbon as it is drawn now, in the object's space: two vertices a point, left then
    // right of the line.
    const Mesh& Ribbon() const;
    ::eng::Bounds Bounds() const override;
    bool HasGeometry() const override { return positions.size() >= 2; }
    void DrawWith(const Material& material, const glm::mat4& viewProj) const override;

  protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

  private:
    // What the ribbon was last built from; it is built again only when one of them changed.
    struct Shape {
        std::vector<glm::vec3> positions;
        float startWidth = 0;
        float endWidth = 0;
        Color startColor;
        Color endColor;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;

    mutable std::shared_ptr<Mesh> ribbon_;
    mutable Shape built_;
};

}  // namespace eng
