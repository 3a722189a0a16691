#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace eng {

// The common ground of the controls: whether it responds (its own flag and every CanvasGroup
// above it), and the look while a finger holds it down: the target graphic tinted darker and the
// object scaled to pressedScale. A control that does not respond is tinted grey.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color DisabledTint{0.6f, 0.6f, 0.6f, 1.0f};

    // The graphic that shows the press; the Graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.95f;

    template <class T>
    static void Reflect(T& t) {
        t.Field("interactable", &Selectable::interactable_);
        t.Field("targetGraphic", &Selectable::targetGraphic);
        t.Field("pressedScale", &Selectable::pressedScale);
    }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and what the canvas groups above it allow.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

  protected:
    void RefreshLook();

  private:
    void SetPressed(bool pressed);

    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    glm::vec3 restScale_{1.0f};
};

}  // namespace eng
