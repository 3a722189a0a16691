#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FrameTimes.h"
#include "engine/gfx/GfxStats.h"

// The frames of one measured stretch of play: where each frame's time went and what it asked
// of the GPU. Summarised as milliseconds (median, 99th percentile, worst) and counts.
class FrameSamples {
  public:
    void Add(const eng::FrameTimes& times, const eng::GfxStats& gfx);
    size_t Count() const { return update_.size(); }

    // {"frames", "update", "draw", "own", "driver" (CPU time), "wall" (each {"median","p99","max"} in ms),
    //  "drawCalls", "stateChanges", "uploads" (texture uploads; each {"median","p99","max"})}
    nlohmann::json Summary() const;

  private:
    std::vector<double> update_, draw_, own_, driver_, wall_;
    std::vector<double> drawCalls_, stateChanges_, uploads_;
};
