#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace game {

// Paths a finger takes over a rectangle, as a person sweeping a pane would: back and forth
// along rows, or up and down along columns. `phase` shifts the lines by part of a spacing so
// that a second pass runs between the lines of the first.
class StrokePlanner {
  public:
    static std::vector<glm::vec2> Rows(glm::vec2 low, glm::vec2 high, float spacing, float phase = 0);
    static std::vector<glm::vec2> Columns(glm::vec2 low, glm::vec2 high, float spacing, float phase = 0);
};

}  // namespace game
