/*
 * Passes a click on to onClick, unless the control is not interactable at that moment.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng
