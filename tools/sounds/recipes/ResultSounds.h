#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// "level_win": a cheerful C-major "ta-da" that climbs and lands on a ringing chord.
Sound MakeLevelWin();
// "level_failed": the sad muted-trombone fall, the last note sagging with vibrato.
Sound MakeLevelFailed();
// "firework": a rising whoosh, a deep pop, then a shower of crackles.
Sound MakeFirework();

}  // namespace snd
