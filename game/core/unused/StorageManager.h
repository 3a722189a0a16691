#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Nothing uses it today: no scene or template carries it and no code calls it. It holds nothing
// and does nothing (the saves are PlayerMan's); it stays registered as a component
// (game/boot/GameComponents.cpp), so a template that names it would still load.
class StorageManager : public SceneSingleton<StorageManager> {
    ENG_COMPONENT("StorageManager")
  public:
    static void Reflect(auto& /*t*/) {}
};

}  // namespace game
