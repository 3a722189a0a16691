#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by a component that wants to know when the finger that went down on it lifted over it, without
// a drag taking it. The event system looks for it on the touched object first, then on its parents.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace eng
