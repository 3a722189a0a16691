#pragma once
#include <cstdint>

#include "game/core/constants/Constant.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Where rewards become the player's. For now it carries the skin store's two prices, which the
// level rules charge and compare against.
class StoreMan : public SceneSingleton<StoreMan> {
    ENG_COMPONENT("StoreMan")
  public:
    static void Reflect(auto& /*t*/) {}

    // Diamonds charged by the store's random unlock.
    static constexpr int32_t RandomCostDiamonds = 1000;

    int32_t GetRandomCostDiamonds() const { return RandomCostDiamonds; }
    // Diamonds for a rewarded video watched without a result callback.
    int32_t GetWatchAdsDiamonds() const { return Tavrin::Constant::WatchAdsDiamonds; }
};

}  // namespace game
