#pragma once

#include "tools/sounds/synth/Adsr.h"
#include "tools/sounds/synth/Biquad.h"
#include "tools/sounds/synth/Noise.h"
#include "tools/sounds/synth/Sound.h"

// The voices the recipes are built from. Each answers one dry note or hit starting at time 0;
// recipes place them on a timeline with Sound::MixIn.
namespace snd {

// Struck glass or metal: inharmonic partials, the higher ones dying sooner.
Sound Bell(double hz, double seconds, float brightness);
// A coin or small metal bit: short, bright and a little clangy.
Sound Tink(Noise& noise, double hz);
// A mallet on a wooden bar: warm fundamental and a quick woody overtone.
Sound Mallet(double hz, double seconds);
// A soft game-console lead: square and triangle blended, warmed, with a late gentle vibrato.
Sound Lead(double hz, double gate, const Adsr& envelope);
// A muted brass note: a saw through a lowpass that opens with the envelope, so it says "wah".
Sound Brass(double fromHz, double toHz, double seconds, double vibratoDepth);
// A low body hit: a sine falling in pitch.
Sound Thump(double fromHz, double toHz, double seconds);
// Filtered noise that dies away with time constant tau: grit, snaps and crackles.
Sound NoiseHit(Noise& noise, double seconds, BiquadType type, double hz, double q, double tau);
// A tiny impulse ringing a narrow resonance: the knock of a wooden part.
Sound Knock(Noise& noise, double hz, double q, double seconds);
// Tiny high glints scattered over a span, fading as it goes.
Sound Sparkle(Noise& noise, double seconds, int count, double lowHz, double highHz);

}  // namespace snd
