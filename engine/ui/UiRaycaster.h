#pragma once
#include <glm/vec2.hpp>

namespace eng {

class Canvas;
class Graphic;
class SceneObject;

// Finds what a touch lands on: the topmost raycast-target graphic under a screen point, looking
// through the canvases from the highest sortingOrder down and, inside one, from the last drawn
// element back (later siblings and children lie on top), over the scene's list of graphics. Inactive objects,
// disabled graphics, groups that do not block raycasts and the area outside a RectMask are passed over.
class UiRaycaster {
  public:
    static Graphic* Raycast(const glm::vec2& screenPoint);

  private:
    // Whether the point reaches the graphic's object through it and what lies above it, up to
    // its canvas (a root canvas) or to the top of the scene (a nested one, which fades and clips
    // with what lies above it).
    static bool Reaches(const SceneObject& object, const Canvas& canvas, const glm::vec2& screenPoint);
};

}  // namespace eng
