#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"

namespace eng {

// The triangles one interface element draws, in the element's own space (canvas units about its
// pivot) until the renderer places them on screen. They sample the element's main texture unless
// the element names textures itself (a label whose glyphs lie in atlas pages): each SetTexture
// starts a run of triangles drawn with that texture, in order.
class UiGeometry {
  public:
    struct Run {
        std::shared_ptr<Texture> texture;
        size_t firstVertex = 0;
        size_t firstIndex = 0;
    };

    void Clear();
    bool Empty() const { return indices_.empty(); }

    // What the triangles added from now on sample.
    void SetTexture(const std::shared_ptr<Texture>& texture);
    // The runs, when textures were set: each reaches to the next one's start.
    const std::vector<Run>& Runs() const { return runs_; }

    // Skips rectangles without area.
    void AddQuad(const Rect& rect, const Rect& uv, const glm::vec4& color);
    // A convex polygon, as a fan around its first vertex.
    void AddPolygon(std::span<const Vertex> polygon);

    std::vector<Vertex>& Vertices() { return vertices_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
};

}  // namespace eng
