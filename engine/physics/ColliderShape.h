#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace eng {

// A collider's geometry in its object's local units, before the object's scale; the physics
// world turns it into a simulation shape.
struct ColliderShape {
    enum class Kind { Box, Sphere, Mesh };
    struct Triangles {
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> indices;  // three per triangle, all below vertices.size()
    };

    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere
    std::shared_ptr<const Triangles> mesh;
};

}  // namespace eng
