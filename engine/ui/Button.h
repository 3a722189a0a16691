#pragma once
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// Runs onClick when a finger that went down on it lifts over it, as long as it responds.
class Button : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT("Button")
  public:
    UiEvent<> onClick;

    template <class T>
    static void Reflect(T& t) {
        Selectable::Reflect(t);
        t.Field("onClick", &Button::onClick);
    }

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace eng
