#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Rect.h"

namespace eng {

// The triangles one interface element draws with one texture, in the element's own space
// (canvas units about its pivot) until the renderer places them on screen.
class UiGeometry {
  public:
    void Clear();
    bool Empty() const { return indices_.empty(); }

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
};

}  // namespace eng
