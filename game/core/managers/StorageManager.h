#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Holds no state of its own; kept so scenes that carry it load unchanged.
class StorageManager : public SceneSingleton<StorageManager> {
    ENG_COMPONENT("StorageManager")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
