#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Implemented by a component that wants to know when a dragging finger moved. The event system looks for it
// on the touched object first, then on its parents.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
    // Asked when the drag would begin; one that declines lets the drag go to a handler further
    // up, or to nobody (a scroll view that does not scroll that way).
    virtual bool AcceptsDrag(const PointerEventData& /*data*/) const { return true; }
};

}  // namespace eng
