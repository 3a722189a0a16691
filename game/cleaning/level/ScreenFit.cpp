/*
 * Turns a world box and a free screen rectangle into an orthographic size and a camera position,
 * by way of one scale in pixels per world unit.
 */
#include "game/cleaning/level/ScreenFit.h"

#include <algorithm>

namespace game {

ScreenFit ScreenFit::Solve(const eng::Rect& content, glm::vec2 screen, const eng::Rect& free,
                           float maxPixelsPerUnit) {
    ScreenFit fit;
    if (content.width <= 0.0f || content.height <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f ||
        free.width <= 0.0f || free.height <= 0.0f) {
        // Empty input would lead to a division by zero, so the defaults go back: size 5 at the
        // origin.
        return fit;
    }
    float pixelsPerUnit = std::min(free.width / content.width, free.height / content.height);
    if (maxPixelsPerUnit > 0.0f) pixelsPerUnit = std::min(pixelsPerUnit, maxPixelsPerUnit);
    // A 10 x 10 box in a free 700 x 1000 on a 720 x 1280 screen gets min(70, 100) = 70 pixels per
    // unit, so the size is 640 / 70, about 9.14.
    fit.orthographicSize = screen.y * 0.5f / pixelsPerUnit;
    // The content's centre goes to the free rectangle's centre; the camera sees the screen's.
    const glm::vec2 contentCentre{content.x + content.width * 0.5f, content.y + content.height * 0.5f};
    const glm::vec2 freeCentre{free.x + free.width * 0.5f, free.y + free.height * 0.5f};
    // With the free centre 100 pixels below the screen's and 50 pixels per unit, the camera stands
    // 2 units above the content's centre.
    fit.cameraPosition = contentCentre + (screen * 0.5f - freeCentre) / pixelsPerUnit;
    return fit;
}

}  // namespace game
