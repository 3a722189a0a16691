/*
 * Maps sound names to recipe functions and turns a recipe's raw output into a finished sound. Find
 * looks a name up in the table from All, and Render calls the recipe's function and then masters
 * the result along one of two paths, loop or one-shot.
 */
#include "tools/sounds/recipes/SoundCatalog.h"

#include "tools/sounds/recipes/CleaningSounds.h"
#include "tools/sounds/recipes/GlassSounds.h"
#include "tools/sounds/recipes/MusicSounds.h"
#include "tools/sounds/recipes/ResultSounds.h"
#include "tools/sounds/recipes/RewardSounds.h"
#include "tools/sounds/recipes/UiSounds.h"
#include "tools/sounds/synth/Mastering.h"

namespace snd {

namespace {

// Relative to the sound's own peak: -60 dB is a thousandth of it.
constexpr float TailFloorDb = -60.0f;
// Short enough to keep a click's attack, long enough that no sound starts on a step.
constexpr double FadeInSeconds = 0.0005;
constexpr double FadeOutSeconds = 0.015;

}  // namespace

const std::vector<SoundRecipe>& SoundCatalog::All() {
    // Built on the first call and kept for the whole run, so the pointers Find returns stay valid.
    // The fields are name, function, loops and music, with music false when left out.
    static const std::vector<SoundRecipe> recipes{
        {"button", MakeButton, false},
        {"warning", MakeWarning, false},
        {"get_items", MakeGetItems, false},
        {"scatter_1", MakeScatter, false},
        {"add_diamonds", MakeAddDiamonds, false},
        {"level_win", MakeLevelWin, false},
        {"level_failed", MakeLevelFailed, false},
        {"firework", MakeFirework, false},
        {"chest_opened", MakeChestOpened, false},
        {"wood_broken", MakeWoodBroken, false},
        {"Spray1", MakeSpray, true},
        {"CleanGlass1", MakeCleanGlass1, false},
        {"CleanGlass2", MakeCleanGlass2, false},
        {"CleanGlass3", MakeCleanGlass3, false},
        {"CleanRubbish1", MakeCleanRubbish1, false},
        {"CleanRubbish2", MakeCleanRubbish2, false},
        {"CleanRubbish3", MakeCleanRubbish3, false},
        {"twinkle", MakeTwinkle, false},
        {"music_level", MakeLevelMusic, true, true},
        {"music_home", MakeHomeMusic, true, true},
    };
    return recipes;
}

// Matches the exact name, case included, and gives nullptr when there is none.
const SoundRecipe* SoundCatalog::Find(std::string_view name) {
    for (const SoundRecipe& recipe : All()) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}

Sound SoundCatalog::Render(const SoundRecipe& recipe) {
    Sound sound = recipe.make();
    if (recipe.loops) {
        // A constant shift keeps the loop's end and start where they were relative to each other.
        const auto mean = static_cast<float>(sound.Mean());
        // RemoveDc would not do here: its filter starts from zero state, so it would treat the
        // loop's start differently from its end and open the seam.
        for (std::size_t i = 0; i < sound.Length(); ++i) sound[i] -= mean;
        Normalize(sound, recipe.music ? MusicPeakLevel : PeakLevel);
        return sound;
    }
    // The order matters. An offset left in could hold the tail above the trim floor, the peak is
    // measured once the offset is gone, and the fades come last so that they shape the edge the
    // trim has cut.
    RemoveDc(sound);
    TrimTail(sound, TailFloorDb);
    Normalize(sound, PeakLevel);
    FadeEdges(sound, FadeInSeconds, FadeOutSeconds);
    return sound;
}

}  // namespace snd
