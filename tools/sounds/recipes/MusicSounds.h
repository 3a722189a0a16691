#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// "music_level": the calm loop under the cleaning, 16 bars at 75 beats a minute (51.2 s) in F:
// a soft pad, a marimba walking the chords, a round bass and, in the second half, a bell tune.
Sound MakeLevelMusic();
// "music_home": the brighter loop of the home screen, 24 bars at 96 beats a minute (60 s) in C:
// a bouncing marimba, a light beat and a console lead that comes in after eight bars.
Sound MakeHomeMusic();

}  // namespace snd
