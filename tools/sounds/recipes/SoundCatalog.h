#pragma once

#include <string_view>
#include <vector>

#include "tools/sounds/synth/Sound.h"

namespace snd {

// One sound the game loads by name from its Sounds folder.
struct SoundRecipe {
    std::string_view name;
    Sound (*make)();
    bool loops;
    // Background music: a loop mastered well below the effects.
    bool music = false;
};

class SoundCatalog {
  public:
    // Loudest sample of every finished sound: -3 dBFS leaves the mixer room for overlaps.
    static constexpr float PeakLevel = 0.708f;
    // Loudest sample of a music loop: -9 dBFS, 6 dB under the effects before the player's music
    // volume takes it down further, so squeaks and chimes always sit on top.
    static constexpr float MusicPeakLevel = 0.355f;

    static const std::vector<SoundRecipe>& All();
    static const SoundRecipe* Find(std::string_view name);
    // The recipe's sound, finished for the game: no offset, at the common peak (music at its own,
    // lower one), and for one-shots trimmed and faded at both ends. Loops are left whole so their
    // seam stays intact.
    static Sound Render(const SoundRecipe& recipe);
};

}  // namespace snd
