/*
 * Raycast first pairs graphics with their canvases, then walks both lists backwards, so the first
 * graphic that passes all the tests is the topmost. One that Reaches rejects does not block what
 * lies behind it.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// One enabled group that does not block is enough, whatever other groups the object has.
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
    // A mask without a rect transform cuts nothing off, just as when drawing.
    return rect && !rect->ContainsScreenPoint(screenPoint);
}

}  // namespace

Graphic* UiRaycaster::Raycast(const glm::vec2& screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    Scene* scene = Services::Get<Scene>();
    if (canvases.empty() || !scene) return nullptr;
    // Every enabled graphic with the canvas it draws in (the nearest enabled one above it), in
    // tree order.
    std::vector<std::pair<Graphic*, const Canvas*>> graphics;
    scene->Lists().Of<Graphic>().ForEach<Graphic>([&](Graphic& graphic) {
        // The climb starts at the graphic's own object; a graphic with no enabled canvas above it
        // is left out and cannot be hit.
        for (const SceneObject* o = &graphic.GetSceneObject(); o; o = o->Parent()) {
            const Canvas* canvas = o->GetComponent<Canvas>();
            if (canvas && canvas->Enabled()) {
                graphics.emplace_back(&graphic, canvas);
                return;
            }
        }
    });
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            if (it->second != *canvas || !it->first->raycastTarget) continue;
            const SceneObject& object = it->first->GetSceneObject();
            const RectTransform* rect = object.GetComponent<RectTransform>();
            if (!rect || !rect->ContainsScreenPoint(screenPoint)) continue;
            if (Reaches(object, **canvas, screenPoint)) return it->first;
        }
    }
    return nullptr;
}

bool UiRaycaster::Reaches(const SceneObject& object, const Canvas& canvas, const glm::vec2& screenPoint) {
    // For a nested canvas the stop stays null, so the climb goes on to the top of the tree.
    const SceneObject* stop = canvas.IsRoot() ? &canvas.GetSceneObject() : nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        // Tested before the stop, so the root canvas's own groups and mask count too. The
        // graphic's own mask changes nothing here, as Raycast has already found the point inside
        // that same rect.
        if (LetsThrough(*o) || MaskedOut(*o, screenPoint)) return false;
        if (o == stop) break;
    }
    return true;
}

}  // namespace eng
