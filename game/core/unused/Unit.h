#pragma once
#include <array>

#include "game/core/UnitHelper.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Nothing uses it today: no code reads it, no scene or template carries it, and it is not
// registered as a component. It only repeats UnitHelper's suffixes; UnitHelper is the one that
// formats.
class Unit : public SceneSingleton<Unit> {
    ENG_COMPONENT("Unit")
  public:
    static void Reflect(auto& /*t*/) {}

    static constexpr std::array<const char*, 5> UNIT_NAME = UnitHelper::UNIT_NAME;
};

}  // namespace game
