#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "tools/atlas/Image.h"
#include "tools/levels/PaneShape.h"

namespace levels {

// The window frame around a pane: a board the size of the pane's box plus the frame's width on
// every side, with the pane's shape cut out of it, so any opening (round, arched, slanted) sits
// in a plain rectangular frame. Grain runs along the opening, the inner and outer edges are
// bevelled in a light from the top left, the frame shades the glass inside its opening and
// casts a soft shadow onto the wall. Drawn at PixelsPerUnit, so the sprite made from the whole
// image has the right size in the world at scale 1.
class FramePainter {
  public:
    static constexpr float PixelsPerUnit = 100;
    // The wall shadow's reach beyond the frame, world units.
    static constexpr float ShadowMargin = 0.3f;

    struct Result {
        atlas::Image image;
        glm::vec2 worldSize{0.0f};  // the image's extent in the world, centred on the pane
    };

    // `style` is one of LevelDescription::FrameStyles().
    static Result Paint(const PaneShape& pane, const std::string& style, float frameWidth, uint32_t seed);
};

}  // namespace levels
