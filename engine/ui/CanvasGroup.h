#pragma once
#include "engine/scene/Component.h"

namespace eng {

class SceneObject;

// Settings shared by a whole subtree: its opacity (dialogs fade with it), whether its controls
// respond, and whether its elements catch touches at all (false lets touches through to what
// lies below). Nested groups multiply their alphas and both flags must hold.
class CanvasGroup : public Component {
    ENG_COMPONENT("CanvasGroup")
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Reflect(auto& t) {
        t.Field("alpha", &CanvasGroup::alpha);
        t.Field("interactable", &CanvasGroup::interactable);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // What the groups on the object and above it allow together.
    static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace eng
