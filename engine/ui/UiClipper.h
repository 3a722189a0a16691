#pragma once
#include <cstdint>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Rect.h"

namespace eng {

// Cuts screen-space triangles to an upright rectangle, interpolating texture coordinates and
// colours along the cut, so masked elements keep batching with everything else.
class UiClipper {
  public:
    // Appends what lies inside `clip`; the appended indices count from the first appended vertex.
    static void Clip(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                     const Rect& clip, std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices);
};

}  // namespace eng
