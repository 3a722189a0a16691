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
//  - MoverContact: the colliders of the moving parts (the triggers with which they knock dirt
//    off, the bodies of hammers, doors, wheels and planks); the finger's ray passes through them
//    to the glass behind, so a tool dragged across a part does not stumble.
struct CleaningLayers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int GlassMask = 8;
    static constexpr int CleanerMask = 9;
    static constexpr int MoverContact = 10;

    // Culling masks of the three cameras of the game scene (bit n draws layer n):
    // glass camera 256, cleaner camera 512, main camera 4294966495.
    static constexpr uint32_t GlassCameraMask = 1u << GlassMask;
    static constexpr uint32_t CleanerCameraMask = 1u << CleanerMask;
    static constexpr uint32_t MainCameraMask = ~(GlassCameraMask | CleanerCameraMask | (1u << UI));
    // What the finger's ray may hit: everything but the moving parts' contact colliders.
    static constexpr uint32_t FingerRayMask = ~(1u << MoverContact);
};

}  // namespace game
