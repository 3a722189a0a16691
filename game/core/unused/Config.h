#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Nothing uses it today: no scene or template carries it, no code calls it, and it is not
// registered as a component, so no template could name it. It holds nothing and does nothing;
// the tables live in ConfigMan.
class Config : public SceneSingleton<Config> {
    ENG_COMPONENT("Config")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
