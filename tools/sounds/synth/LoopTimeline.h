#pragma once

#include <cstddef>

#include "tools/sounds/synth/Reverb.h"
#include "tools/sounds/synth/Sound.h"

namespace snd {

// A timeline that wraps around: whatever is placed past the end rings on from the start, so a
// note held over the loop point, or a decay that outlasts the last bar, continues exactly where
// the player hears the loop begin again. What comes out repeats without a seam by construction.
class LoopTimeline {
  public:
    explicit LoopTimeline(double seconds);

    std::size_t Length() const { return loop.Length(); }
    double Duration() const { return loop.Duration(); }

    // Adds sound from atSeconds on (taken modulo the loop), wrapping what runs past the end.
    void Place(const Sound& sound, double atSeconds, float gain = 1.0f);
    // Adds another timeline of the same length sample for sample (a bus into the mix).
    void Add(const LoopTimeline& other, float gain = 1.0f);
    // Runs the loop through a reverb as if it had already been playing: the room is filled by a
    // first pass and the second pass is kept, so the tail of the last bar is heard under the first.
    void ApplyReverb(Reverb& room);

    const Sound& Result() const { return loop; }

  private:
    Sound loop;
};

}  // namespace snd
