#pragma once
#include "engine/core/Color.h"

namespace eng {

// A component whose colour an animation clip can drive (pictures, labels). A colour track
// hands its value to every component on the track's object that implements this.
class AnimColorTarget {
  public:
    virtual ~AnimColorTarget() = default;
    virtual void SetAnimColor(const Color& color) = 0;
};

}  // namespace eng
