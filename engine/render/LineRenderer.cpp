/*
 * Turns a list of points into a flat triangle ribbon and draws it as a mesh. Bounds and DrawWith
 * both go through Ribbon, which compares the public fields with the copy it last built from and
 * refills the mesh only on a difference. The mesh stays in the object's own space, so moving the
 * object costs no rebuild.
 */
#include "engine/render/LineRenderer.h"

#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {

// Across the line at point i, in the x-y plane: the ribbon's half-width goes this way and back.
glm::vec3 Across(const std::vector<glm::vec3>& points, size_t i) {
    const glm::vec3 before = points[i == 0 ? 0 : i - 1];
    // An end point stands in for its missing neighbour, so it takes the direction of its only
    // segment; inner points take the chord between their neighbours.
    const glm::vec3 after = points[i + 1 < points.size() ? i + 1 : i];
    const glm::vec2 along(after - before);
    const float length = glm::length(along);
    // A line seen end on (or a point repeated) has no side; it is drawn across x-y upright.
    if (length <= 1e-6f) return {0, 1, 0};
    // A quarter turn counter-clockwise: a line along (1, 0) gets (0, 1), its left side.
    return {-along.y / length, along.x / length, 0};
}

}  // namespace

LineRenderer::Shape LineRenderer::CurrentShape() const {
    return {positions, startWidth, endWidth, startColor, endColor};
}

const Mesh& LineRenderer::Ribbon() const {
    Shape shape = CurrentShape();
    if (ribbon_ && shape == built_) return *ribbon_;
    if (!ribbon_) ribbon_ = std::make_shared<Mesh>(MeshUsage::Dynamic);
    const std::vector<glm::vec3>& points = shape.positions;
    std::vector<float> distance(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        distance[i] = distance[i - 1] + glm::distance(points[i - 1], points[i]);
    const float total = points.empty() ? 0.0f : distance.back();

    std::vector<Vertex> vertices;
    vertices.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        // Distances 0, 1 and 4 give t of 0, 0.25 and 1; points all in one place keep 0 rather than
        // divide by zero.
        const float t = total > 0 ? distance[i] / total : 0.0f;
        const float halfWidth = 0.5f * (shape.startWidth + (shape.endWidth - shape.startWidth) * t);
        const glm::vec4 color = Color::Lerp(shape.startColor, shape.endColor, t).ToVec4();
        const glm::vec3 side = Across(points, i) * halfWidth;
        Vertex left;
        left.position = points[i] + side;
        left.uv = {t, 1};
        left.color = color;
        Vertex right = left;
        right.position = points[i] - side;
        right.uv = {t, 0};
        vertices.push_back(left);
        vertices.push_back(right);
    }
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i + 1 < points.size(); ++i) {
        // Segment 1 joins vertices 2, 3 to 4, 5 as triangles 2, 3, 5 and 2, 5, 4.
        const uint32_t l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * i + 2, r1 = 2 * i + 3;
        indices.insert(indices.end(), {l0, r0, r1, l0, r1, l1});
    }
    ribbon_->SetVertices(vertices);
    ribbon_->SetIndices(indices);
    // Moved last, because points refers into shape.
    built_ = std::move(shape);
    return *ribbon_;
}

::eng::Bounds LineRenderer::Bounds() const {
    return WorldBoxAround(Ribbon().LocalBounds());
}

void LineRenderer::DrawWith(const Material& material, const glm::mat4& viewProj) const {
    if (HasGeometry()) GfxDevice::DrawMesh(Ribbon(), material, GetTransform().LocalToWorld(), viewProj);
}

std::shared_ptr<Material> LineRenderer::DefaultMaterial() const {
    return Resources::Load<Material>(DefaultMaterialPath);
}

}  // namespace eng
