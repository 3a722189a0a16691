#pragma once

#include "tools/sounds/synth/Sound.h"

namespace snd {

// "button": a crisp pop with a tick on top, short enough for fast repeated taps.
Sound MakeButton();
// "warning": a two-tone falling "uh-oh" that says no without being harsh.
Sound MakeWarning();

}  // namespace snd
