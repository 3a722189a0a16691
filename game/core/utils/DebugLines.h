#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace eng {
class SceneObject;
}

namespace game {

// Lines drawn over a scene while looking into it (a ray, a path, a bound).
class DebugLines {
  public:
    static constexpr float LineWidth = 0.1f;

    // A new object under parentNode (the scene's root when none) at start, drawing a line from
    // start to end (world positions), 0.1 units wide, in color, over whatever it crosses.
    static eng::SceneObject* DrawLine(const glm::vec3& start, const glm::vec3& end, const eng::Color& color,
                                      eng::SceneObject* parentNode);
};

}  // namespace game
