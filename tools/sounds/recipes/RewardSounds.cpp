/*
 * Builds reward effects by laying short synthesized layers on a dry timeline and running the
 * finished mix once through a reverb that adds a tail. Each public recipe owns a Noise with its
 * own fixed seed and hands it to its random layers in turn, so adding or moving such a layer can
 * change what the later ones draw. Layer gains only set the balance inside a mix, since
 * SoundCatalog::Render scales the result to a common peak.
 */
#include "tools/sounds/recipes/RewardSounds.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/sounds/recipes/Instruments.h"
#include "tools/sounds/synth/Curves.h"
#include "tools/sounds/synth/Reverb.h"

namespace snd {

namespace {

constexpr float CreakGain = 6.0f;

// A stick-slip train of clicks through wooden body resonances: the rate wanders, which is
// what makes a hinge sound old.
Sound Creak(Noise& noise, double seconds) {
    Sound out(seconds);
    std::array<Biquad, 3> body{Biquad(BiquadType::Bandpass, 420.0, 8.0),
                               Biquad(BiquadType::Bandpass, 950.0, 6.0),
                               Biquad(BiquadType::Bandpass, 1900.0, 5.0)};
    constexpr std::array<float, 3> Levels{1.0f, 0.7f, 0.4f};
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Length(); ++i) {
        const double t = Sound::TimeOf(i);
        // Clicks per second: 55 climbing by 40 over the sound, swung by up to 25 either way. The
        // rate stays between 30 and 120, so phase gains far less than 1 per sample and one check
        // per sample is enough.
        const double rate = 55.0 + 40.0 * t / seconds + 25.0 * std::sin(2.0 * std::numbers::pi * 1.7 * t);
        phase += rate / Sound::SampleRate;
        float excite = 0.0f;
        if (phase >= 1.0) {
            // Taking off 0.85 to 1.15 instead of exactly 1 makes the gap to the next click uneven.
            // Phase may go slightly negative here, which only delays that click.
            phase -= 1.0 + 0.15 * noise.Range(-1.0f, 1.0f);
            excite = noise.Range(0.6f, 1.0f);
        }
        float sum = 0.0f;
        // The filters run on silent samples too, because the ringing between clicks comes from
        // their state.
        for (std::size_t k = 0; k < body.size(); ++k) sum += Levels[k] * body[k].Process(excite);
        // The resonators pass a sliver of each click's energy; this brings the creak up to the lid's level.
        out[i] =
            CreakGain * static_cast<float>(std::pow(std::sin(std::numbers::pi * t / seconds), 0.7)) * sum;
    }
    return out;
}

}  // namespace

Sound MakeGetItems() {
    Noise noise(201);
    Sound dry(1.0);
    // A C major arpeggio ending an octave up, from about 1046.5 Hz to 2093 Hz, with starts 60 ms
    // apart.
    constexpr std::array<double, 4> Notes{84.0, 88.0, 91.0, 96.0};
    for (std::size_t k = 0; k < Notes.size(); ++k) {
        dry.MixIn(Bell(NoteHz(Notes[k]), 0.7, 0.6f), 0.06 * static_cast<double>(k), 0.8f);
    }
    dry.MixIn(Sparkle(noise, 0.6, 14, 3000.0, 9000.0), 0.15, 0.35f);
    Reverb room(0.6f, 0.4f, 0.5f);
    return room.Apply(dry, 0.6);
}

Sound MakeScatter() {
    Noise noise(301);
    Sound dry(0.4);
    for (int k = 0; k < 10; ++k) {
        // The power bunches the coins towards the start: a draw of 0.5 lands at about 0.088 s, not
        // 0.125 s.
        const double at = 0.25 * std::pow(noise.Range(0.0f, 1.0f), 1.5f);
        dry.MixIn(Tink(noise, noise.Range(2200.0f, 5200.0f)), at, noise.Range(0.4f, 1.0f));
    }
    Reverb room(0.3f, 0.5f, 0.25f);
    return room.Apply(dry, 0.15);
}

Sound MakeAddDiamonds() {
    Noise noise(401);
    Sound dry(0.6);
    constexpr std::array<double, 5> Notes{91.0, 95.0, 98.0, 100.0, 103.0};
    for (std::size_t k = 0; k < Notes.size(); ++k) {
        const double at = 0.07 * static_cast<double>(k);
        dry.MixIn(Bell(NoteHz(Notes[k]), 0.3, 0.8f), at, 0.7f);
        // Shares its start time with the bell, so each note gets a bright tick on its attack.
        dry.MixIn(NoiseHit(noise, 0.01, BiquadType::Highpass, 7000.0, 0.7, 0.0015), at, 0.25f);
    }
    Reverb room(0.45f, 0.4f, 0.35f);
    return room.Apply(dry, 0.4);
}

Sound MakeTwinkle() {
    Noise noise(601);
    Sound dry(0.9);
    dry.MixIn(Bell(NoteHz(88.0), 0.7, 0.25f), 0.0, 0.6f);
    dry.MixIn(Bell(NoteHz(95.0), 0.8, 0.25f), 0.08, 0.5f);
    dry.MixIn(Sparkle(noise, 0.35, 6, 5000.0, 10000.0), 0.05, 0.18f);
    Reverb room(0.55f, 0.5f, 0.45f);
    return room.Apply(dry, 0.5);
}

Sound MakeChestOpened() {
    Noise noise(501);
    Sound dry(1.5);
    dry.MixIn(Creak(noise, 0.55), 0.0, 0.8f);
    // The knock starts at 0.55 s, exactly where the creak's length ends. Change the creak's length
    // and these two start times together; the bells and sparkle follow from 0.62 s.
    dry.MixIn(Thump(140.0, 70.0, 0.2), 0.55, 0.6f);
    dry.MixIn(NoiseHit(noise, 0.15, BiquadType::Lowpass, 900.0, 0.7, 0.03), 0.55, 0.5f);
    constexpr std::array<double, 3> Notes{96.0, 100.0, 103.0};
    for (std::size_t k = 0; k < Notes.size(); ++k) {
        dry.MixIn(Bell(NoteHz(Notes[k]), 0.5, 0.7f), 0.62 + 0.06 * static_cast<double>(k), 0.3f);
    }
    dry.MixIn(Sparkle(noise, 0.7, 12, 4000.0, 10000.0), 0.65, 0.25f);
    Reverb room(0.5f, 0.4f, 0.3f);
    return room.Apply(dry, 0.4);
}

}  // namespace snd
