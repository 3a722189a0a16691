#pragma once
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A switch: a click flips isOn; graphic (the check mark) is shown only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT("Toggle")
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    template <class T>
    static void Reflect(T& t) {
        Selectable::Reflect(t);
        t.Field("isOn", &Toggle::isOn_);
        t.Field("graphic", &Toggle::graphic);
        t.Field("onValueChanged", &Toggle::onValueChanged);
    }

    bool IsOn() const { return isOn_; }
    // Tells onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData& data) override;

  private:
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace eng
