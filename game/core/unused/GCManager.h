#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Nothing uses it today: no scene or template carries it and no code calls it. It holds nothing
// and does nothing; it stays registered as a component (game/boot/GameComponents.cpp), so a
// template that names it would still load.
class GCManager : public SceneSingleton<GCManager> {
    ENG_COMPONENT("GCManager")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
