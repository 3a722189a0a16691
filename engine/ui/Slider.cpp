/*
 * Turns a pointer position into a value and shows it through the anchors of the fill and the
 * handle. Press and drag reach SetFromPointer, which passes a fraction from 0 to 1 to
 * SetNormalizedValue; every later change ends in Set, which stores and draws the value before
 * listeners are told.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace eng {

// A slider keeps its size while held: it follows the finger, so shrinking would move the value.
Slider::Slider() {
    pressedScale = 1.0f;
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly, so settling the initial value does not invoke onValueChanged.
    value_ = Settle(value_);
    UpdateVisuals();
}

float Slider::Settle(float value) const {
    // std::clamp needs ordered limits, and sorting them here allows minValue above maxValue.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * normalized);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

bool Slider::Set(float value, bool notify) {
    const float settled = Settle(value);
    // Compares after settling, so with wholeNumbers a drag from 3.1 to 3.4 stays at 3 and notifies
    // nobody.
    if (settled == value_) return false;
    value_ = settled;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
    return true;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get())
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(const glm::vec2& screenPoint) {
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->ParentRect();
    if (!area && fillRect) area = fillRect->ParentRect();
    if (!area) area = GetSceneObject().GetComponent<RectTransform>();
    if (!area) return;
    const Rect rect = area->LocalRect();
    if (rect.width <= 0.0f) return;
    const glm::vec2 local = area->ScreenToLocal(screenPoint);
    // With the area starting at -50 and 200 wide, a local x of 0 gives 0.25; pointers beyond the
    // edges hold the end values.
    SetNormalizedValue(std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace eng
