#pragma once
#include <glm/vec2.hpp>

namespace eng {

class Graphic;
class SceneObject;

// Finds what a touch lands on: the topmost raycast-target graphic under a screen point, looking
// through the canvases from the highest sortingOrder down and, inside one, from the last drawn
// element back (later siblings and children lie on top). Inactive objects, disabled graphics,
// groups that do not block raycasts and the area outside a RectMask are passed over.
class UiRaycaster {
  public:
    static Graphic* Raycast(const glm::vec2& screenPoint);

  private:
    static Graphic* Hit(SceneObject& object, const glm::vec2& screenPoint, bool canvasRoot);
    // Whether what lies above a nested canvas lets the point through to it.
    static bool AncestorsAllow(const SceneObject& canvasObject, const glm::vec2& screenPoint);
};

}  // namespace eng
