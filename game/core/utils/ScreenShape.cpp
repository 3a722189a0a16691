/*
 * Turns the device's pixel size into design units of the same proportions.
 */
#include "game/core/utils/ScreenShape.h"

#include "engine/gfx/GfxDevice.h"

namespace game {

glm::vec2 ScreenShape::GetScreenSize() {
    const glm::ivec2 screen = eng::GfxDevice::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return {DesignWidth, FallbackHeight};
    // A 1080 x 2400 screen gives 720 x 1600.
    return {DesignWidth, DesignWidth * static_cast<float>(screen.y) / static_cast<float>(screen.x)};
}

}  // namespace game
