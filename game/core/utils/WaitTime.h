#pragma once
#include "engine/scene/Component.h"

namespace game {

// How long a mover pauses at the hint object carrying this, in seconds.
class WaitTime : public eng::Component {
    ENG_COMPONENT("WaitTime")
  public:
    static void Reflect(auto& t) { t.Field("time", &WaitTime::time); }

    float time = 0.0f;
};

}  // namespace game
