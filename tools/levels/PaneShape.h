#pragma once
#include <optional>
#include <string>
#include <string_view>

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
//  Trapezoid: `width` at the bottom, `top` at the top, `height` tall.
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

    // Half the size of the box around the pane.
    glm::vec2 HalfExtents() const { return {width * 0.5f, height * 0.5f}; }
    // The side of the square the mask cameras frame: the larger side of the box.
    float FrameSide() const { return width > height ? width : height; }
};

}  // namespace levels
