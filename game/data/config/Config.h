#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// A scene placeholder kept for templates that carry it; the tables live in ConfigMan.
class Config : public SceneSingleton<Config> {
    ENG_COMPONENT("Config")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
