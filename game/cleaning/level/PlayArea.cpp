/*
 * Turns the screen rectangle left free by the camera's TavrinCameraFit, or the whole screen
 * without one, into a world rectangle, and clamps points into such a rectangle.
 */
#include "game/cleaning/level/PlayArea.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/level/TavrinCameraFit.h"

namespace game {

std::optional<eng::Rect> PlayArea::World() {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return std::nullopt;
    const auto* fit = camera->GetSceneObject().GetComponent<TavrinCameraFit>();
    const glm::vec2 pixels(camera->PixelSize());
    const eng::Rect screen = fit ? fit->FreeRect() : eng::Rect{0, 0, pixels.x, pixels.y};
    const glm::vec3 low = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const glm::vec3 high = camera->ScreenToWorldPoint({screen.XMax(), screen.YMax(), 0});
    // Sorting the two corners per axis keeps width and height from going negative, whichever way
    // the camera maps the screen.
    const glm::vec2 min = glm::min(glm::vec2(low), glm::vec2(high));
    const glm::vec2 max = glm::max(glm::vec2(low), glm::vec2(high));
    return eng::Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

glm::vec2 PlayArea::Clamp(glm::vec2 point, const eng::Rect& area) {
    // std::clamp needs its upper bound not below its lower; std::max ensures that, so a negative
    // width yields area.x.
    return {std::clamp(point.x, area.x, std::max(area.x, area.XMax())),
            std::clamp(point.y, area.y, std::max(area.y, area.YMax()))};
}

}  // namespace game
