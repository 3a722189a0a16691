#include "engine/ui/UiRaycaster.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

bool LetsThrough(const SceneObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled() && !group->blocksRaycasts) return true;
    }
    return false;
}

bool MaskedOut(const SceneObject& object, const glm::vec2& screenPoint) {
    const RectMask* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->Enabled()) return false;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect && !rect->ContainsScreenPoint(screenPoint);
}

}  // namespace

Graphic* UiRaycaster::Raycast(const glm::vec2& screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject& object = (*it)->GetSceneObject();
        if (!(*it)->IsRoot() && !AncestorsAllow(object, screenPoint)) continue;
        if (Graphic* hit = Hit(object, screenPoint, true)) return hit;
    }
    return nullptr;
}

bool UiRaycaster::AncestorsAllow(const SceneObject& canvasObject, const glm::vec2& screenPoint) {
    for (const SceneObject* o = canvasObject.Parent(); o; o = o->Parent()) {
        if (LetsThrough(*o) || MaskedOut(*o, screenPoint)) return false;
    }
    return true;
}

Graphic* UiRaycaster::Hit(SceneObject& object, const glm::vec2& screenPoint, bool canvasRoot) {
    if (!object.ActiveSelf()) return nullptr;
    if (!canvasRoot) {
        // A nested canvas is searched in its own turn, by its sortingOrder.
        const Canvas* nested = object.GetComponent<Canvas>();
        if (nested && nested->Enabled()) return nullptr;
    }
    if (LetsThrough(object) || MaskedOut(object, screenPoint)) return nullptr;
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* hit = Hit(**it, screenPoint, false)) return hit;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return nullptr;
    const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->Enabled() && (*it)->raycastTarget && rect->ContainsScreenPoint(screenPoint)) return *it;
    }
    return nullptr;
}

}  // namespace eng
