/*
 * Supplies triangle geometry, either a built-in unit quad or the given arrays, to the simulation
 * shape and the local bounds. Both go through Triangles, which validates the source data and
 * caches the result under the shape revision, so a setter has to bump the revision to be noticed.
 */
#include "engine/physics/MeshCollider.h"

#include <glm/common.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void MeshCollider::SetQuad(bool quad) {
    quad_ = quad;
    ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Otherwise Triangles would keep answering the quad and ignore the new arrays.
    quad_ = false;
    ShapeChanged();
}

const std::shared_ptr<const ColliderShape::Triangles>& MeshCollider::Triangles() const {
    // Template fields are written straight into the members, so the checked copy is made on
    // demand and remade whenever the revision moved.
    if (triangles_ && trianglesRevision_ == ShapeRevision()) return triangles_;
    auto out = std::make_shared<ColliderShape::Triangles>();
    if (quad_) {
        // Two triangles share the diagonal from corner 0 to corner 2, both counter-clockwise seen
        // from positive z.
        out->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
        out->indices = {0, 1, 2, 0, 2, 3};
    } else {
        out->vertices = vertices_;
        size_t dropped = 0;
        // Adding to i avoids the unsigned wrap of size() - 2 on an empty list. Seven indices give
        // triangles at 0 and 3 and leave one stray.
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            // LocalBounds indexes vertices without a check and relies on this one: with three
            // vertices, the triangle 0, 1, 3 is dropped.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) {
                ++dropped;
                continue;
            }
            out->indices.insert(out->indices.end(), {a, b, c});
        }
        if (dropped > 0 || indices_.size() % 3 != 0) {
            Log::Warning("MeshCollider on \"" + GetSceneObject().Name() + "\": dropped " +
                         std::to_string(dropped) + " triangles with missing vertices and " +
                         std::to_string(indices_.size() % 3) + " stray indices");
        }
    }
    // A new object replaces the old one, so whoever still shares the previous triangles sees them
    // unchanged.
    triangles_ = std::move(out);
    trianglesRevision_ = ShapeRevision();
    return triangles_;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = Triangles();
    return shape;
}

::eng::Bounds MeshCollider::LocalBounds() const {
    const auto& mesh = *Triangles();
    ::eng::Bounds box;
    // Only vertices used by a triangle count; without triangles the default box is returned.
    bool first = true;
    for (uint32_t index : mesh.indices) {
        const glm::vec3& v = mesh.vertices[index];
        box.min = first ? v : glm::min(box.min, v);
        box.max = first ? v : glm::max(box.max, v);
        first = false;
    }
    return box;
}

}  // namespace eng
