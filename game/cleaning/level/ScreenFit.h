#pragma once
#include <glm/vec2.hpp>

#include "engine/gfx/Rect.h"

namespace game {

// Where an orthographic camera must stand, and how much it must see, for a box of the world to
// fill a free rectangle of the screen as far as it can without leaving it.
struct ScreenFit {
    float orthographicSize = 5.0f;  // half the view's height in world units
    glm::vec2 cameraPosition{0.0f};

    // content: the world box that must show (x, y, width, height). screen: the screen's size in
    // pixels. free: the screen rectangle it may use. maxPixelsPerUnit caps the zoom, so a small
    // pane is not blown up beyond what the art was drawn for.
    static ScreenFit Solve(const eng::Rect& content, glm::vec2 screen, const eng::Rect& free,
                           float maxPixelsPerUnit);
};

}  // namespace game
