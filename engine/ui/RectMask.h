#pragma once
#include "engine/scene/Component.h"

namespace eng {

// Clips the drawing and the touches of everything below it to its own rectangle (the box around
// it on screen, when it is turned). A scroll view's viewport carries one so that the pages off
// to the side stay hidden.
class RectMask : public Component {
    ENG_COMPONENT("RectMask")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace eng
