/*
 * Each triangle that is not wholly inside goes through four half-plane cuts, at the low and high x
 * and then the low and high y, with two buffers taking turns as input and output. What remains is
 * a convex polygon, which is fanned back into triangles.
 */
#include "engine/ui/UiClipper.h"

#include <glm/common.hpp>

namespace eng {
namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.position = glm::mix(a.position, b.position, t);
    v.uv = glm::mix(a.uv, b.uv, t);
    v.color = glm::mix(a.color, b.color, t);
    return v;
}

// One Sutherland–Hodgman pass: keeps the side where sign * (coordinate - edge) >= 0.
void ClipEdge(const std::vector<Vertex>& in, int axis, float edge, float sign, std::vector<Vertex>& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        // The modulo closes the outline from the last vertex to the first; an empty input never
        // gets here.
        const Vertex& b = in[(i + 1) % in.size()];
        const float da = sign * (a.position[axis] - edge);
        const float db = sign * (b.position[axis] - edge);
        if (da >= 0.0f) out.push_back(a);
        // The edge crosses the line only when the signs differ, so da - db is never zero: da = 3
        // and db = -1 put the new vertex at t = 0.75.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

bool Inside(const Vertex& v, const Rect& clip) {
    return v.position.x >= clip.x && v.position.x <= clip.XMax() && v.position.y >= clip.y &&
           v.position.y <= clip.YMax();
}

}  // namespace

void UiClipper::Clip(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                     const Rect& clip, std::vector<Vertex>& outVertices, std::vector<uint32_t>& outIndices) {
    const size_t base = outVertices.size();
    std::vector<Vertex> polygon, scratch;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex& a = vertices[indices[t]];
        const Vertex& b = vertices[indices[t + 1]];
        const Vertex& c = vertices[indices[t + 2]];
        polygon.assign({a, b, c});
        if (!(Inside(a, clip) && Inside(b, clip) && Inside(c, clip))) {
            ClipEdge(polygon, 0, clip.x, 1.0f, scratch);
            ClipEdge(scratch, 0, clip.XMax(), -1.0f, polygon);
            ClipEdge(polygon, 1, clip.y, 1.0f, scratch);
            ClipEdge(scratch, 1, clip.YMax(), -1.0f, polygon);
        }
        // A triangle wholly outside has lost its vertices by now.
        if (polygon.size() < 3) continue;
        // Counted from base because UiRenderer::DrawCanvas adds each element's place in the batch
        // later.
        const auto first = static_cast<uint32_t>(outVertices.size() - base);
        outVertices.insert(outVertices.end(), polygon.begin(), polygon.end());
        for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
            outIndices.push_back(first);
            outIndices.push_back(first + i);
            outIndices.push_back(first + i + 1);
        }
    }
}

}  // namespace eng
