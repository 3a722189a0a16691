#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by a component that wants to know when the dragging finger lifted. The event system looks for
// it on the touched object first, then on its parents.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace eng
