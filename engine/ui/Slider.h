#pragma once
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A value between minValue and maxValue, set left to right by pressing or dragging along it.
// fillRect stretches from the left edge of its parent to the value; handleRect sits at the value.
// The finger is read against the handle's parent (else the fill's parent, else the slider).
class Slider : public Selectable, public IDragHandler {
    ENG_COMPONENT("Slider")
  public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    template <class T>
    static void Reflect(T& t) {
        Selectable::Reflect(t);
        t.Field("fillRect", &Slider::fillRect);
        t.Field("handleRect", &Slider::handleRect);
        t.Field("minValue", &Slider::minValue);
        t.Field("maxValue", &Slider::maxValue);
        t.Field("wholeNumbers", &Slider::wholeNumbers);
        t.Field("value", &Slider::value_);
        t.Field("onValueChanged", &Slider::onValueChanged);
    }

    Slider();

    float Value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); tells onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void Awake() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

  private:
    float Settle(float value) const;
    void SetFromPointer(const glm::vec2& screenPoint);
    void UpdateVisuals();
    bool Set(float value, bool notify);

    float value_ = 0.0f;
};

}  // namespace eng
