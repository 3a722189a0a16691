#include "game/dialog/reward/ItemMesh.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int Segments = 40;

// A point of the turned outline: radius, height, and whether the material tints it.
struct ProfilePoint {
    float radius;
    float y;
    bool tinted;
};

// Tinted body, then the grey shoulder ring, neck and cap, bottom to top.
const ProfilePoint Outline[] = {
    {0.0f, -1.0f, true},   {0.40f, -1.0f, true},  {0.48f, -0.92f, true}, {0.50f, -0.75f, true},
    {0.50f, 0.25f, true},  {0.46f, 0.42f, true},  {0.36f, 0.56f, true},  {0.24f, 0.64f, true},
    {0.22f, 0.66f, false}, {0.22f, 0.76f, false}, {0.28f, 0.78f, false}, {0.28f, 0.98f, false},
    {0.24f, 1.0f, false},  {0.0f, 1.0f, false},
};

const glm::vec4 Grey{0.9f, 0.92f, 0.96f, 0.0f};
const glm::vec4 Tint{1.0f, 1.0f, 1.0f, 1.0f};

void AddBox(std::vector<eng::Vertex>& vertices, std::vector<uint16_t>& indices, glm::vec3 min, glm::vec3 max,
            glm::vec4 colour) {
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, chosen so the corners wind counter-clockwise seen from outside.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<uint16_t>(vertices.size());
        const glm::vec3 centre = (min + max) * 0.5f;
        const glm::vec3 half = (max - min) * 0.5f;
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            const glm::vec3 p = centre + half * (n + u * corner.x + v * corner.y);
            eng::Vertex vertex;
            vertex.position = p;
            vertex.normal = n;
            vertex.color = colour;
            vertices.push_back(vertex);
        }
        for (const int i : {0, 2, 1, 0, 3, 2}) indices.push_back(static_cast<uint16_t>(base + i));
    }
}

}  // namespace

std::shared_ptr<eng::Mesh> ItemMesh::SprayBottle() {
    std::vector<eng::Vertex> vertices;
    std::vector<uint16_t> indices;
    constexpr int rings = static_cast<int>(std::size(Outline));
    // Each outline edge is its own band of quads with flat-in-height, round-in-angle normals, so
    // the shoulders and the cap keep their edges.
    for (int e = 0; e + 1 < rings; ++e) {
        const ProfilePoint& a = Outline[e];
        const ProfilePoint& b = Outline[e + 1];
        const glm::vec2 along = glm::normalize(glm::vec2(b.radius - a.radius, b.y - a.y));
        const glm::vec2 out(along.y, -along.x);  // outward in the (radius, y) plane
        const auto base = static_cast<uint16_t>(vertices.size());
        for (int s = 0; s <= Segments; ++s) {
            const float angle = 2.0f * Pi * static_cast<float>(s) / Segments;
            const float c = std::cos(angle);
            const float sn = std::sin(angle);
            for (const ProfilePoint* p : {&a, &b}) {
                eng::Vertex vertex;
                vertex.position = {p->radius * c, p->y, p->radius * sn};
                vertex.normal = glm::normalize(glm::vec3(out.x * c, out.y, out.x * sn));
                vertex.color = a.tinted ? Tint : Grey;
                vertex.uv = {static_cast<float>(s) / Segments, p->y};
                vertices.push_back(vertex);
            }
        }
        for (int s = 0; s < Segments; ++s) {
            const auto i = static_cast<uint16_t>(base + s * 2);
            for (const int k : {0, 1, 3, 0, 3, 2}) indices.push_back(static_cast<uint16_t>(i + k));
        }
    }
    // The trigger head and its nozzle, reaching towards -z (the viewer at rest).
    AddBox(vertices, indices, {-0.16f, 0.92f, -0.7f}, {0.16f, 1.14f, 0.18f}, Grey);
    AddBox(vertices, indices, {-0.07f, 0.96f, -0.86f}, {0.07f, 1.08f, -0.7f}, {0.95f, 0.35f, 0.3f, 0.0f});
    AddBox(vertices, indices, {-0.1f, 0.6f, -0.5f}, {0.1f, 0.92f, -0.32f}, Tint);
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

}  // namespace game
