/*
 * Mixes each sample with a delayed copy from a circular buffer, whose feedback makes the repeats.
 */
#include "tools/sounds/synth/Echo.h"

#include <algorithm>

#include "tools/sounds/synth/Sound.h"

namespace snd {

Echo::Echo(double delaySeconds, float feedbackGain, float wetGain)
    : line(std::max<std::size_t>(1, Sound::SampleOf(delaySeconds)), 0.0f),
      feedback(feedbackGain),
      wet(wetGain) {}

float Echo::Process(float x) {
    const float delayed = line[position];
    // Overwrites the cell just read, so the value returns one full buffer length later.
    line[position] = x + delayed * feedback;
    position = (position + 1) % line.size();
    return x + wet * delayed;
}

}  // namespace snd
