#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by a component that wants to know when the finger that went down on it lifted, or its press was
// cancelled. The event system looks for it on the touched object first, then on its parents.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace eng
