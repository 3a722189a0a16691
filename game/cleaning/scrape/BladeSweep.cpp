#include "game/cleaning/scrape/BladeSweep.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

struct Span {
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    void Add(float v) {
        min = std::min(min, v);
        max = std::max(max, v);
    }
};

// The perpendicular of an edge: a separating axis candidate.
glm::vec2 Normal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    return {-d.y, d.x};
}

}  // namespace

std::optional<BladeSweep::Box> BladeSweep::Of(const eng::BoxCollider& collider) {
    const glm::vec3 half = collider.Size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return std::nullopt;
    const eng::Transform& t = collider.GetSceneObject().GetTransform();
    const glm::vec3 c = collider.Center();
    Box box;
    const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        box.corners[i] = glm::vec2(t.TransformPoint(c + glm::vec3(signs[i] * glm::vec2(half), 0)));
    const float zA = t.TransformPoint(c - glm::vec3(0, 0, half.z)).z;
    const float zB = t.TransformPoint(c + glm::vec3(0, 0, half.z)).z;
    box.nearZ = std::min(zA, zB);
    box.farZ = std::max(zA, zB);
    return box;
}

bool BladeSweep::Touches(const Box& blade, glm::vec2 travel, const Box& other) {
    if (blade.farZ < other.nearZ || other.farZ < blade.nearZ) return false;
    // The swept area is the blade's box stretched along the travel: a convex shape whose edges
    // run along the blade's own and along the travel. Two convex shapes touch unless one of
    // their edges' normals separates them.
    std::array<glm::vec2, 5> axes = {Normal(blade.corners[0], blade.corners[1]),
                                     Normal(blade.corners[1], blade.corners[2]),
                                     Normal(other.corners[0], other.corners[1]),
                                     Normal(other.corners[1], other.corners[2]), Normal({0, 0}, travel)};
    for (const glm::vec2& axis : axes) {
        if (glm::dot(axis, axis) <= 0) continue;
        Span swept, box;
        for (const glm::vec2& p : blade.corners) {
            swept.Add(glm::dot(axis, p));
            swept.Add(glm::dot(axis, p + travel));
        }
        for (const glm::vec2& p : other.corners) box.Add(glm::dot(axis, p));
        if (swept.max < box.min || box.max < swept.min) return false;
    }
    return true;
}

}  // namespace game
