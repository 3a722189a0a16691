#pragma once
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace eng {

// Shows or hides what a template's reference points at. A reference the template left unset, or
// whose object is already gone, is passed over: a screen missing an optional part still works.
inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get()) target->SetActive(active);
}

// The same for a reference to a component: the object it sits on.
template <class T>
requires std::is_base_of_v<Component, T>
void SetActive(const Ref<T>& component, bool active) {
    if (T* target = component.Get()) target->GetSceneObject().SetActive(active);
}

}  // namespace eng
