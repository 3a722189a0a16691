#pragma once
#include <cstdint>

namespace game {

// The scene layers the cleaning cameras sort objects by. The main camera draws everything but
// the two mask layers; each mask camera draws only its own layer into its render target.
//  - GlassMask: the wipe brush's stamp (the view's `brushMask`), drawn only by the glass camera,
//    which is rendered by hand after each brush move and never clears its target.
//  - CleanerMask: the spray stage's foam bubbles, drawn only by the cleaner camera each frame;
//    the bubbles stay in the scene, so that camera may clear to transparent black every frame.
//  - UI: canvases and their widgets.
struct CleaningLayers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int GlassMask = 8;
    static constexpr int CleanerMask = 9;

    // Culling masks of the three cameras of the game scene (bit n draws layer n):
    // glass camera 256, cleaner camera 512, main camera 4294966495.
    static constexpr uint32_t GlassCameraMask = 1u << GlassMask;
    static constexpr uint32_t CleanerCameraMask = 1u << CleanerMask;
    static constexpr uint32_t MainCameraMask = ~(GlassCameraMask | CleanerCameraMask | (1u << UI));
};

}  // namespace game
