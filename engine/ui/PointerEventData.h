#pragma once
#include <glm/vec2.hpp>

namespace eng {

// One finger as the interface sees it, in screen pixels (origin bottom left).
struct PointerEventData {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    // Movement since the last event of this finger.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
};

}  // namespace eng
