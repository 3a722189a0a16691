#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks the ground under a level in a level template, for whatever looks for it. It holds nothing
// and does nothing.
class TavrinBottom : public eng::Component {
    ENG_COMPONENT("TavrinBottom")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
