#pragma once
#include "game/core/constants/CleanStep.h"

namespace game {

// Whether the player has been shown how a kind of stage is played. The kind a new player meets
// first (the scrape stage) keeps it in the player record's `guided`; the others each keep a
// preference of their own, their StageTraits::guideKey.
class StageGuide {
  public:
    StageGuide() = delete;

    static bool IsGuided(CleanStep kind);
    static void MarkGuided(CleanStep kind);
};

}  // namespace game
