#pragma once
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// The store's in-app review prompt.
class RateManager : public SceneSingleton<RateManager> {
    ENG_COMPONENT("RateManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // Asks the SDK for the review prompt; the store decides whether it shows, so this is always
    // true.
    bool LaunchAppReview();
};

}  // namespace game
