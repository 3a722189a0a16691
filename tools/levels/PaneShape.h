#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace levels {

enum class PaneKind { Rect, Circle, Ellipse, Arch, Trapezoid };

// The outline of a level's glass, centred on the origin of the level (x right, y up, world
// units). Everything the baker draws or places is measured against it: the mask, the frame's
// opening and the area the dirt may cover.
//  Rect: width x height, corners rounded by `corner` (0 for sharp ones);
//  Circle: diameter `width` (height equals it);
//  Ellipse: width x height;
//  Arch: width x height, the top a half circle of diameter `width`;
//  Trapezoid: `width` at the bottom, `top` at the top, `height` tall (either may be the wider).
struct PaneShape {
    PaneKind kind = PaneKind::Rect;
    float width = 6;
    float height = 8;
    float corner = 0;
    float top = 0;

    static std::optional<PaneKind> KindFromName(std::string_view name);
    static std::string_view NameOf(PaneKind kind);

    // Negative inside, zero on the outline, positive outside; world units. Exact for every
    // kind but the ellipse, whose distance is a close estimate (exact on its axes).
    float SignedDistance(glm::vec2 p) const;
    bool Contains(glm::vec2 p) const;

    // Half the size of the box around the pane; a trapezoid wider at its top fills the box there.
    glm::vec2 HalfExtents() const {
        return {(kind == PaneKind::Trapezoid && top > width ? top : width) * 0.5f, height * 0.5f};
    }
    // The outline as a polygon, counter-clockwise from the bottom left: exact corners, curves in
    // short straight steps. It touches all four sides of the box, so a mesh made from it has the
    // box as its bounds.
    std::vector<glm::vec2> Outline() const;
    // The side of the square the mask cameras frame: the larger side of the box.
    float FrameSide() const {
        const glm::vec2 half = HalfExtents();
        return 2.0f * (half.x > half.y ? half.x : half.y);
    }
};

}  // namespace levels
