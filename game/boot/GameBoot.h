#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// The first scene's one job: set up what the whole run shares, then open the game scene. The
// run's services (the SDK's receiver, the ad pacing, the player record and the tables) are set
// up by the first boot of a run only; a later visit of the scene goes straight on.
class GameBoot : public eng::Component {
    ENG_COMPONENT("GameBoot")
  public:
    static void Reflect(auto& /*t*/) {}

    void Start() override;
    // Sets up this run's services unless that is done; the app calls it early to change the
    // player's record before the game scene opens.
    static void PrepareRun();

  private:
    // True once this run's services are set up.
    static bool IsPrepared();
};

}  // namespace game
