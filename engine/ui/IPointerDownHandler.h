#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by a component that wants to know when the finger went down on it. The event system looks for
// it on the touched object first, then on its parents.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace eng
