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
};

class SoundCatalog {
  public:
    // Loudest sample of every finished sound: -3 dBFS leaves the mixer room for overlaps.
    static constexpr float PeakLevel = 0.708f;

    static const std::vector<SoundRecipe>& All();
    static const SoundRecipe* Find(std::string_view name);
    // The recipe's sound, finished for the game: no offset, at the common peak, and for one-shots
    // trimmed and faded at both ends. Loops are left whole so their seam stays intact.
    static Sound Render(const SoundRecipe& recipe);
};

}  // namespace snd
