#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Rect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// A stage's tool (scraper, sprayer, brush): a scene object the game view owns and lends to the
// stage. It waits hidden off the pane to the right, slides in to its rest place when the stage
// starts and, for the stages that put their tool away, slides off to the left when it ends.
class ToolMover {
  public:
    static constexpr float SlideDistance = 15;
    static constexpr float SlideSeconds = 0.5f;

    // Takes the tool and parks it: hidden, SlideDistance to the right of `rest`.
    void Take(const eng::Ref<eng::SceneObject>& tool, const glm::vec3& rest);
    // Moves the rest place (and the parked tool with it) the least way that puts the tool's
    // picture, and its working point `workOffset` from its origin, inside the world box (x, y,
    // width, height). A tool larger than the box keeps its bottom and its middle inside.
    void FitRest(const eng::Rect& box, glm::vec2 workOffset);
    // Shows the tool and slides it to its rest place; `arrived` runs when it is there.
    void SlideIn(std::function<void()> arrived);
    // Stops a slide-in that has not arrived yet: its `arrived` never runs.
    void CancelSlideIn();
    // Slides the tool from where it is SlideDistance to the left. It stays visible.
    void SlideOut();
    // Puts the tool back at its rest place at once.
    void ReturnToRest();
    // Moves the tool by a step in x and y, to depth z.
    void StepTo(const glm::vec3& step, float z);

    eng::SceneObject* Tool() const { return tool_.Get(); }
    const glm::vec3& Rest() const { return rest_; }

  private:
    eng::Ref<eng::SceneObject> tool_;
    glm::vec3 rest_{0};
    eng::Ref<eng::Tween> slideIn_;
};

}  // namespace game
