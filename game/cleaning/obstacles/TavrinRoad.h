#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks a stretch of road in a level template, for whatever looks for it. It holds nothing
// and does nothing.
class TavrinRoad : public eng::Component {
    ENG_COMPONENT("TavrinRoad")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
