#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Holds no state of its own; kept so scenes that carry it load unchanged.
class GCManager : public SceneSingleton<GCManager> {
    ENG_COMPONENT("GCManager")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
