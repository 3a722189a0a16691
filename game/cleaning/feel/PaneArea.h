#pragma once
#include "engine/core/Bounds.h"

namespace game {

class CleaningStage;

// The world box of the pane a stage cleans, as its level's frame mesh outlines it; without a
// frame to read, the box the levels are framed in.
class PaneArea {
  public:
    PaneArea() = delete;

    static eng::Bounds Of(const CleaningStage& stage);
};

}  // namespace game
