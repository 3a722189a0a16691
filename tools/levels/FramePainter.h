#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/atlas/Image.h"
#include "tools/levels/FrameStyle.h"
#include "tools/levels/PaneShape.h"

namespace levels {

// The frame around a pane, with the pane's shape cut out of it: either a board the size of the
// pane's box plus the frame's width on every side, so any opening (round, arched, slanted) sits
// in a rectangular window frame, or a band of that width following the opening (a porthole's
// ring, a phone's bezel). The light comes from the top left: a board is bevelled on both edges,
// a band has a rounded profile with the style's gloss; the frame shades the glass inside its
// opening and casts a soft shadow onto the wall. Drawn at PixelsPerUnit, so the sprite made
// from the whole image has the right size in the world at scale 1.
class FramePainter {
  public:
    static constexpr float PixelsPerUnit = 100;
    // The wall shadow's reach beyond the frame, world units.
    static constexpr float ShadowMargin = 0.3f;

    struct Result {
        atlas::Image image;
        glm::vec2 worldSize{0.0f};  // the image's extent in the world, centred on the pane
    };

    static Result Paint(const PaneShape& pane, const FrameStyle& style, FrameOutline outline,
                        float frameWidth, uint32_t seed);

    // Centres of the bolts on a band: evenly spaced along the middle of the frame, which runs
    // at half the frame's width outside the opening.
    static std::vector<glm::vec2> RivetCentres(const PaneShape& pane, float frameWidth);
};

}  // namespace levels
