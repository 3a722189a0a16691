/*
 * Mixes sounds into a fixed-length circular buffer whose end runs on into its start.
 */
#include "tools/sounds/synth/LoopTimeline.h"

#include <algorithm>
#include <cmath>

namespace snd {

LoopTimeline::LoopTimeline(double seconds) : loop(seconds) {}

void LoopTimeline::Place(const Sound& sound, double atSeconds, float gain) {
    const std::size_t n = loop.Length();
    if (n == 0) return;
    // In a 10 s loop a start at 10.5 s becomes 0.5 s; negative times become 0.
    const double wrapped = std::fmod(std::fmax(atSeconds, 0.0), loop.Duration());
    // The modulo catches a time just before the end that rounds up to n.
    const std::size_t start = Sound::SampleOf(wrapped) % n;
    for (std::size_t i = 0; i < sound.Length(); ++i) loop[(start + i) % n] += gain * sound[i];
}

void LoopTimeline::Add(const LoopTimeline& other, float gain) {
    const std::size_t n = std::min(loop.Length(), other.Length());
    for (std::size_t i = 0; i < n; ++i) loop[i] += gain * other.loop[i];
}

void LoopTimeline::ApplyReverb(Reverb& room) {
    const std::size_t n = loop.Length();
    // Output is dropped on purpose: this pass only fills the reverb's delay lines.
    for (std::size_t i = 0; i < n; ++i) room.Process(loop[i]);
    for (std::size_t i = 0; i < n; ++i) loop[i] = room.Process(loop[i]);
}

}  // namespace snd
