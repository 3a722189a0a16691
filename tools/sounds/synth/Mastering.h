#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// Removes any constant offset: a DC blocker for the slow drift, then the mean for what is left.
void RemoveDc(Sound& sound);
// Scales the sound so its loudest sample sits at peak.
void Normalize(Sound& sound, float peak);
// Cuts the tail where the sound stays below thresholdDb under its peak for good: reverbs and
// decays are rendered long, and the inaudible rest would only cost memory in the mixer.
void TrimTail(Sound& sound, float thresholdDb);
// Raised-cosine fades at both ends, so a sound never starts or stops with a click.
void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds);
// A loop of loopSeconds cut from source, which must run at least crossfadeSeconds longer.
// The run past the loop point is faded into the start, so playing the end straight into the
// start continues the signal exactly where it was heading. The fade keeps equal power, which
// suits the uncorrelated noise our loops are made of.
Sound MakeLoop(const Sound& source, double loopSeconds, double crossfadeSeconds);

}  // namespace snd
