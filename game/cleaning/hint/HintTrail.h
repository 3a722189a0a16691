#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Evenly spaced dots along straight segments: the path the first-time hint's hand follows.
// Segments are laid out first (their points collected), then the dots are made in one go; Clear
// removes them again. A segment keeps its start and never its end, so segments joined end to
// start make one unbroken path.
class HintTrail : public eng::Component {
    ENG_COMPONENT("HintTrail")
  public:
    std::shared_ptr<eng::Sprite> dot;
    // Uniform scale of a dot, and the world distance between two dots.
    float size = 0.75f;
    float delta = 0.35f;

    static void Reflect(auto& /*t*/) {}

    // Adds the points of the segment from start towards end (end excluded).
    void DrawDottedLine(const glm::vec3& start, const glm::vec3& end);
    // Makes a dot at every point laid out so far.
    void Render();
    // Removes the dots and forgets the points.
    void Clear();

    const std::vector<glm::vec3>& Positions() const { return positions; }
    size_t DotCount() const { return dots.size(); }

  private:
    std::vector<glm::vec3> positions;
    std::vector<eng::Ref<eng::SceneObject>> dots;
};

}  // namespace game
