#pragma once
#include "tools/atlas/Image.h"
#include "tools/levels/PaneShape.h"

namespace levels {

// The level's glass mask: a square image of the mask cameras' frame (the pane's larger side,
// centred on the pane), opaque white where a pixel's centre lies on the glass and opaque black
// elsewhere. The coverage meter counts glass pixels by red >= 0.5, so there are no in-between
// values on the outline to be counted one way or the other.
class MaskPainter {
  public:
    static constexpr int DefaultSize = 512;

    static atlas::Image Paint(const PaneShape& pane, int size = DefaultSize);
    // The world point at the centre of a pixel of a mask of that size (x right, rows downwards).
    static glm::vec2 PixelCentre(const PaneShape& pane, int size, int x, int y);
};

}  // namespace levels
