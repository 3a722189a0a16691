#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/gfx/Rect.h"

namespace game {

// Where on the level the player's tools may work: the part of the world the main camera shows
// between the level screen's header and its bottom banner (TavrinCameraFit's free rectangle),
// or all it shows in a scene without that framing.
class PlayArea {
  public:
    PlayArea() = delete;

    // The world rectangle (x, y, width, height); none without a main camera.
    static std::optional<eng::Rect> World();
    // The point moved the least way that puts it inside the rectangle.
    static glm::vec2 Clamp(glm::vec2 point, const eng::Rect& area);
};

}  // namespace game
