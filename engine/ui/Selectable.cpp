/*
 * Keeps the pressed state of a control and shows it through tint and scale. Pointer events,
 * disabling and lost interactivity all go through SetPressed, which changes the scale once per
 * transition and then refreshes the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetSceneObject().GetComponent<Graphic>();
    RefreshLook();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A control switched off while held is released at once, which restores its scale.
    if (!IsInteractable()) SetPressed(false);
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::Update() {
    // Groups above may have changed since the last frame.
    if (pressed_ && !IsInteractable()) SetPressed(false);
    RefreshLook();
}

void Selectable::OnDisable() {
    SetPressed(false);
}

void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
    SetPressed(false);
}

void Selectable::SetPressed(bool pressed) {
    // Without this return a repeated press would store the already shrunken scale as the rest
    // scale.
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    Transform& transform = GetTransform();
    if (pressed && pressedScale != 1.0f) {
        restScale_ = transform.LocalScale();
        transform.SetLocalScale(restScale_ * glm::vec3(pressedScale, pressedScale, 1.0f));
        scaled_ = true;
    } else if (!pressed && scaled_) {
        // scaled_ decides this, not pressedScale, so the scale is restored even if pressedScale
        // changed during the press.
        transform.SetLocalScale(restScale_);
        scaled_ = false;
    }
    RefreshLook();
}

void Selectable::RefreshLook() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (!IsInteractable()) {
        graphic->SetTint(DisabledTint);
    } else {
        graphic->SetTint(pressed_ ? PressedTint : Color::White());
    }
}

}  // namespace eng
