/*
 * Feeds each sample to parallel feedback delays, sums them, passes the sum through all-pass stages
 * in series and adds the result to the dry signal. All delay lines keep their contents between
 * calls, so a reused Reverb still carries the tail of what it played before.
 */
#include "tools/sounds/synth/Reverb.h"

namespace snd {

namespace {

// Mutually prime lengths so the echoes never line up into a pitched ring.
constexpr std::size_t CombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::size_t AllpassLengths[] = {556, 441, 341};
constexpr float AllpassGain = 0.5f;

}  // namespace

// A roomSize from 0 to 1 gives a feedback of 0.7 to 0.98, and 0.6 gives 0.868. It has to stay
// below 1 for the tail to die away.
Reverb::Reverb(float roomSize, float damping, float wetGain)
    : feedback(0.7f + 0.28f * roomSize), damp(damping), wet(wetGain) {
    for (std::size_t length : CombLengths) combs.push_back({std::vector<float>(length, 0.0f)});
    for (std::size_t length : AllpassLengths) allpasses.push_back({std::vector<float>(length, 0.0f)});
}

float Reverb::Process(float x) {
    const float input = 0.015f * x;
    float sum = 0.0f;
    for (Comb& comb : combs) {
        const float out = comb.line[comb.position];
        // A lowpass inside the feedback path, so high frequencies fade faster with each round.
        comb.store = out * (1.0f - damp) + comb.store * damp;
        comb.line[comb.position] = input + comb.store * feedback;
        comb.position = (comb.position + 1) % comb.line.size();
        sum += out;
    }
    for (Allpass& pass : allpasses) {
        const float buffered = pass.line[pass.position];
        pass.line[pass.position] = sum + buffered * AllpassGain;
        pass.position = (pass.position + 1) % pass.line.size();
        // Comes after the line is written, because that write needs the incoming sum.
        sum = buffered - sum;
    }
    return x + wet * sum;
}

Sound Reverb::Apply(const Sound& dry, double tailSeconds) {
    std::vector<float> out(dry.Length() + Sound::SampleOf(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Process(i < dry.Length() ? dry[i] : 0.0f);
    return Sound(std::move(out));
}

}  // namespace snd
