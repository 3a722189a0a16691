#pragma once
#include "game/core/constants/CleanStep.h"

namespace game {

// Whether the player has been shown how a kind of stage is played. The scrape stage, the one a
// new player meets first, keeps it in the player record's `guided`; the spray and wipe stages
// each keep a preference of their own.
class StageGuide {
  public:
    static constexpr const char* SprayGuidedKey = "guided_spray";
    static constexpr const char* WipeGuidedKey = "guided_wipe";

    StageGuide() = delete;

    static bool IsGuided(CleanStep kind);
    static void MarkGuided(CleanStep kind);
};

}  // namespace game
