#pragma once
#include "engine/core/Bounds.h"

namespace game {

class TavrinGameView;

// The world box of the level's pane, as the level's frame mesh outlines it; without a level to
// read, the box the levels are framed in.
class PaneArea {
  public:
    PaneArea() = delete;

    static eng::Bounds Of(const TavrinGameView& view);
};

}  // namespace game
