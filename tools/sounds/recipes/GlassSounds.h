#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// "CleanGlass1": a squeegee pulled across and back, two squeaks, the second one lower.
Sound MakeCleanGlass1();
// "CleanGlass2": one long squeegee drag that chatters as the blade grabs and slips.
Sound MakeCleanGlass2();
// "CleanGlass3": a cloth polishing in quick little circles, three high squeaks over a soft rub.
Sound MakeCleanGlass3();

}  // namespace snd
