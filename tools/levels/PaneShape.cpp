/*
 * Answers geometric questions about a pane: how far a point lies from its outline, whether the
 * point is on the glass, and which polygon follows the edge. SignedDistance and Outline each
 * switch on the kind and must describe the same shape, so a new kind needs a case in both as well
 * as an entry in KindNames. Contains relies on SignedDistance except for the ellipse, which it
 * tests directly. The file-local functions measure the basic shapes about their own origin or
 * corners.
 */
#include "tools/levels/PaneShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace levels {
namespace {

constexpr std::array<std::pair<std::string_view, PaneKind>, 5> KindNames = {{
    {"rect", PaneKind::Rect},
    {"circle", PaneKind::Circle},
    {"ellipse", PaneKind::Ellipse},
    {"arch", PaneKind::Arch},
    {"trapezoid", PaneKind::Trapezoid},
}};

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    // q is measured from the centre of the corner's arc. With half (3, 4) and radius 1, the point
    // (3, 4) gives q = (1, 1) and a distance of about 0.41, while the origin gives q = (-2, -3)
    // and a distance of -3.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // The clamp stops at the ends of the segment: from (0, 0) to (4, 0), the point (7, 4) gives
    // 1.75, cut to 1, and so a distance of 5 from the end.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// A convex outline listed counter-clockwise: the distance to the nearest edge, negative when
// the point is left of every edge.
template <size_t N>
float ConvexPolygon(glm::vec2 p, const std::array<glm::vec2, N>& corners) {
    float distance = 1e30f;
    bool inside = true;
    for (size_t i = 0; i < N; ++i) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[(i + 1) % N];
        distance = std::min(distance, Segment(p, a, b));
        const glm::vec2 edge = b - a;
        const glm::vec2 toPoint = p - a;
        // A negative cross product puts the point right of this edge. A point on the edge gives
        // zero and still counts as inside.
        if (edge.x * toPoint.y - edge.y * toPoint.x < 0) inside = false;
    }
    return inside ? -distance : distance;
}

float Ellipse(glm::vec2 p, glm::vec2 radii) {
    // The first-order estimate |f| / |grad f| of f = |p / r| - 1: exact on the axes, and close
    // enough near the outline for shading and margins.
    const glm::vec2 scaled = p / radii;
    const float k = glm::length(scaled);
    // The gradient below would be 0 / 0 at the centre, where the nearest outline point is one
    // shorter radius away.
    if (k == 0.0f) return -std::min(radii.x, radii.y);
    const float gradient = glm::length(p / (radii * radii)) / k;
    // For radii (3, 4) and the point (6, 0), k is 2 and the gradient 1/3, which gives 3.
    return (k - 1.0f) / gradient;
}

}  // namespace

std::optional<PaneKind> PaneShape::KindFromName(std::string_view name) {
    for (const auto& [n, kind] : KindNames) {
        if (n == name) return kind;
    }
    return std::nullopt;
}

std::string_view PaneShape::NameOf(PaneKind kind) {
    for (const auto& [n, k] : KindNames) {
        if (k == kind) return n;
    }
    // Reached only by a value outside the enum, since the table names all five kinds.
    return "rect";
}

float PaneShape::SignedDistance(glm::vec2 p) const {
    const glm::vec2 half = HalfExtents();
    switch (kind) {
        case PaneKind::Rect:
            // The radius is capped at half the shorter side, so a 6 x 8 pane with corner 5 uses 3.
            // Outline applies the same cap and must keep doing so for the mesh to match the mask.
            return RoundedBox(p, half, std::min(corner, std::min(half.x, half.y)));
        case PaneKind::Circle:
            return glm::length(p) - half.x;
        case PaneKind::Ellipse:
            return Ellipse(p, half);
        case PaneKind::Arch: {
            // A box below the spring line and a half circle above it.
            const float radius = half.x;
            // For a 6 x 8 arch the radius is 3 and the spring line lies at y = 1; the box then has
            // a half height of 2.5 about y = -1.5, reaching from -4 up to 1.
            const float spring = half.y - radius;
            const float boxHalf = (spring + half.y) * 0.5f;
            const float boxCentre = spring - boxHalf;
            const float box = RoundedBox(p - glm::vec2(0.0f, boxCentre), {half.x, boxHalf}, 0.0f);
            // The second term cuts the circle off at the spring line, leaving its upper half.
            const float dome = std::max(glm::length(p - glm::vec2(0.0f, spring)) - radius, spring - p.y);
            return std::min(box, dome);
        }
        case PaneKind::Trapezoid: {
            // Each edge has its own width: the box is only as wide as the wider of the two.
            const float bottomHalf = width * 0.5f;
            const float topHalf = top * 0.5f;
            const std::array<glm::vec2, 4> corners = {
                glm::vec2(-bottomHalf, -half.y), glm::vec2(bottomHalf, -half.y), glm::vec2(topHalf, half.y),
                glm::vec2(-topHalf, half.y)};
            return ConvexPolygon(p, corners);
        }
    }
    return 0.0f;
}

std::vector<glm::vec2> PaneShape::Outline() const {
    constexpr float Pi = std::numbers::pi_v<float>;
    const glm::vec2 half = HalfExtents();
    std::vector<glm::vec2> points;
    // Points on an arc about `centre` from angle a0 to a1 (radians), both ends included.
    auto arc = [&](glm::vec2 centre, glm::vec2 radii, float a0, float a1, int steps) {
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
        }
    };
    switch (kind) {
        case PaneKind::Rect: {
            const float r = std::min(corner, std::min(half.x, half.y));
            // Sharp corners need one point each; arcs of zero radius would add nine copies of
            // every corner.
            if (r <= 0.0f)
                return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
            const glm::vec2 inner = half - glm::vec2(r);
            arc({-inner.x, -inner.y}, glm::vec2(r), Pi, Pi * 1.5f, 8);
            arc({inner.x, -inner.y}, glm::vec2(r), Pi * 1.5f, Pi * 2.0f, 8);
            arc({inner.x, inner.y}, glm::vec2(r), 0.0f, Pi * 0.5f, 8);
            arc({-inner.x, inner.y}, glm::vec2(r), Pi * 0.5f, Pi, 8);
            return points;
        }
        case PaneKind::Circle:
        case PaneKind::Ellipse:
            // The 127 steps are Pi / 64 each and stop one step short of a full turn, so the first
            // point is not repeated. Starting at 225 degrees, they also land on the four axis
            // points where the curve touches its box.
            arc({0.0f, 0.0f}, half, Pi * 1.25f, Pi * 3.25f - Pi / 64.0f, 127);
            return points;
        case PaneKind::Arch:
            points.push_back({-half.x, -half.y});
            points.push_back({half.x, -half.y});
            // The arc starts at the top of the right side and ends at the top of the left one, so
            // the straight sides come from joining it to the two bottom corners.
            arc({0.0f, half.y - half.x}, glm::vec2(half.x), 0.0f, Pi, 64);
            return points;
        case PaneKind::Trapezoid:
            return {{-width * 0.5f, -half.y},
                    {width * 0.5f, -half.y},
                    {top * 0.5f, half.y},
                    {-top * 0.5f, half.y}};
    }
    return points;
}

bool PaneShape::Contains(glm::vec2 p) const {
    if (kind == PaneKind::Ellipse) {
        const glm::vec2 scaled = p / HalfExtents();
        return glm::dot(scaled, scaled) <= 1.0f;
    }
    return SignedDistance(p) <= 0.0f;
}

}  // namespace levels
