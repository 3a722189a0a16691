#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// Triangles in the object's local units. "quad" stands for the unit square in the x-y plane
// centred on the origin, the usual flat pane. A mesh on a moving (non-kinematic) body collides
// as the convex hull of its vertices, the only form a simulated body can have.
class MeshCollider : public Collider {
    ENG_COMPONENT("MeshCollider")
  public:
    static void Reflect(auto& t) {
        ReflectCollider(t);
        t.Field("quad", &MeshCollider::quad_);
        t.Field("vertices", &MeshCollider::vertices_);
        t.Field("indices", &MeshCollider::indices_);
    }

    bool IsQuad() const { return quad_; }
    void SetQuad(bool quad);
    // Takes triangles as three indices each; a triangle that names a missing vertex is dropped
    // with a log line.
    void SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

    ColliderShape Shape() const override;

  protected:
    ::eng::Bounds LocalBounds() const override;

  private:
    const std::shared_ptr<const ColliderShape::Triangles>& Triangles() const;

    bool quad_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    // Checked triangles, shared with the physics world until the next change.
    mutable std::shared_ptr<const ColliderShape::Triangles> triangles_;
    mutable uint64_t trianglesRevision_ = 0;
};

}  // namespace eng
