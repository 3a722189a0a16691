#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// "get_items": a rising bell arpeggio with a trail of sparkles.
Sound MakeGetItems();
// "scatter_1": a handful of coins tinkling apart; short, since it repeats every 0.1 s.
Sound MakeScatter();
// "add_diamonds": quick bright chime ticks climbing a pentatonic scale.
Sound MakeAddDiamonds();
// "twinkle": the soft chime of a cleaning milestone, two glassy notes and a few glints.
Sound MakeTwinkle();
// "chest_opened": a wooden lid creaks, knocks open, and treasure sparkles.
Sound MakeChestOpened();

}  // namespace snd
