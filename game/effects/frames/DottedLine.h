#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// Evenly spaced copies of a dot along straight segments: DrawDottedLine lays the points out,
// Render makes one dot per point under this object, Clear takes them all away again.
class DottedLine : public eng::Component {
    ENG_COMPONENT("DottedLine")
  public:
    static constexpr float DefaultSize = 0.2f;
    static constexpr float DefaultDelta = 0.3f;

    // What each dot is made from.
    std::shared_ptr<eng::Template> Dot;
    // Uniform scale of a dot.
    float Size = DefaultSize;
    // Distance between neighbouring dots.
    float Delta = DefaultDelta;
    std::vector<glm::vec3> positions;
    std::vector<eng::Ref<eng::SceneObject>> dots;

    static void Reflect(auto& t) {
        t.Field("Dot", &DottedLine::Dot);
        t.Field("Size", &DottedLine::Size);
        t.Field("Delta", &DottedLine::Delta);
    }

    // Appends start, start + d * Delta, start + 2d * Delta ... while the point lies closer to
    // start than the segment's length (the end itself is never added). A spacing of 0 or below
    // adds nothing and logs an error: it would never reach the end.
    void DrawDottedLine(const glm::vec3& start, const glm::vec3& end);
    // One dot per point, each time it is called.
    void Render();
    // Destroys the dots and forgets the points; nothing happens while there are no points.
    void Clear();
};

}  // namespace game
