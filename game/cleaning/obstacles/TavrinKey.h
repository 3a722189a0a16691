#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks a key to pick up in a level template, for whatever looks for it. It holds nothing
// and does nothing.
class TavrinKey : public eng::Component {
    ENG_COMPONENT("TavrinKey")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
