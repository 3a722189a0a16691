/*
 * Turns a collider's description into a Bullet shape with the object's scale already in its
 * dimensions. Build picks a helper by shape kind, then reports the scaled centre separately as an
 * offset. Boxes and spheres use the scale's magnitude, since their sizes must stay positive;
 * meshes use the signed scale, so a mirrored object gets mirrored geometry.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/physics/BulletMath.h"

namespace eng {
namespace {
// Flat boxes (a pane, a card) must keep some thickness for the solver to push against.
constexpr float MinHalfExtent = 1e-3f;
constexpr float DefaultMargin = 0.04f;

// A 1-unit cube has half extents of 0.5 and the full 0.04 margin; a 0.2-unit cube has 0.1 and a
// margin of 0.01.
BuiltShape BuildBox(const ColliderShape& shape, const glm::vec3& scale) {
    glm::vec3 half = glm::max(shape.size * scale * 0.5f, glm::vec3(MinHalfExtent));
    BuiltShape out;
    auto box = std::make_unique<btBoxShape>(BulletMath::ToBullet(half));
    // The margin sits inside the box; on small boxes it would round their corners away.
    box->setMargin(std::min(DefaultMargin, 0.1f * std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
    return out;
}

BuiltShape BuildSphere(const ColliderShape& shape, const glm::vec3& scale) {
    BuiltShape out;
    float r = shape.radius * std::max({scale.x, scale.y, scale.z});
    out.shape = std::make_unique<btSphereShape>(std::max(r, MinHalfExtent));
    return out;
}

BuiltShape BuildMesh(const ColliderShape& shape, const glm::vec3& scale, bool movedBySolver) {
    BuiltShape out;
    // Without indices the shape stays null, so callers must check it before use.
    if (!shape.mesh || shape.mesh->indices.empty()) return out;
    const auto& vertices = shape.mesh->vertices;
    const auto& indices = shape.mesh->indices;
    if (movedBySolver) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips the bounds update for each point; recalcLocalAabb does it once after
        // the loop.
        for (uint32_t index : indices) hull->addPoint(BulletMath::ToBullet(vertices[index] * scale), false);
        hull->recalcLocalAabb();
        // A hull's margin grows it outwards; keep it thin.
        hull->setMargin(0.005f);
        out.shape = std::move(hull);
        return out;
    }
    out.mesh = std::make_unique<btTriangleMesh>(true, false);
    // Leftover indices that don't fill a triangle are dropped: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        out.mesh->addTriangle(BulletMath::ToBullet(vertices[indices[i]] * scale),
                              BulletMath::ToBullet(vertices[indices[i + 1]] * scale),
                              BulletMath::ToBullet(vertices[indices[i + 2]] * scale), true);
    }
    // Bullet keeps only a pointer to the triangle mesh, so out.mesh must live as long as the
    // shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    return out;
}
}  // namespace

BuiltShape ShapeBuilder::Build(const ColliderShape& shape, const glm::vec3& lossyScale, bool movedBySolver) {
    glm::vec3 scale = glm::abs(lossyScale);
    BuiltShape out;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            out = BuildBox(shape, scale);
            break;
        case ColliderShape::Kind::Sphere:
            out = BuildSphere(shape, scale);
            break;
        case ColliderShape::Kind::Mesh:
            out = BuildMesh(shape, lossyScale, movedBySolver);
            break;
    }
    // The sign matters here: centre (1, 0, 0) under scale (-2, 1, 1) gives (-2, 0, 0).
    out.offset = shape.center * lossyScale;
    return out;
}

}  // namespace eng
