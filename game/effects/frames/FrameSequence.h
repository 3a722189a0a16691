#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace game {

// The sprites of a frame-by-frame effect, baked as prefix + "1" .. prefix + count into an atlas
// (scripts/effect-frames draws them).
class FrameSequence {
  public:
    FrameSequence() = delete;

    // The frames in order; a missing one is left out (and logged), so the effect still plays.
    static std::vector<std::shared_ptr<eng::Sprite>> Load(const std::string& prefix, int count);
};

}  // namespace game
