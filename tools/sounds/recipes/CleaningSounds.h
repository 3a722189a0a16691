#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// "Spray1": the steady hiss of a pressurised can, cut to loop with no seam.
Sound MakeSpray();
// "CleanRubbish1": a soft muddy thud.
Sound MakeCleanRubbish1();
// "CleanRubbish2": a short gritty scrape ending in a small knock.
Sound MakeCleanRubbish2();
// "CleanRubbish3": a crumbling clump, a thud and a patter of grit.
Sound MakeCleanRubbish3();
// "wood_broken": a sharp snap of splintering wood, a hollow knock and falling bits.
Sound MakeWoodBroken();

}  // namespace snd
