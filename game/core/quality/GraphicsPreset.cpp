/*
 * Turns device memory into rendering limits: ForMemory picks a level and ForLevel fills in the
 * mask size and foam limit for it.
 */
#include "game/core/quality/GraphicsPreset.h"

namespace game {

GraphicsPreset GraphicsPreset::ForMemory(int32_t memoryMb) {
    // Both bounds are inclusive: 2048 MB gives level 0, 2049 gives 3, 3096 still gives 3 and 3097
    // gives 5.
    if (memoryMb <= LowMaxMemoryMb) return ForLevel(0);
    if (memoryMb <= MiddleMaxMemoryMb) return ForLevel(3);
    return ForLevel(5);
}

GraphicsPreset GraphicsPreset::ForLevel(int32_t level) {
    GraphicsPreset preset;
    // The level is stored as passed, so 4 gets the same limits as 5 but reports itself as 4.
    preset.level = level;
    if (level <= 0) {
        preset.maskSize = 256;
        preset.maxFoamBubbles = 40;
    } else if (level <= 3) {
        preset.maskSize = 512;
        preset.maxFoamBubbles = 80;
    } else {
        preset.maskSize = 512;
        preset.maxFoamBubbles = 0;
    }
    return preset;
}

std::string GraphicsPreset::Describe() const {
    return std::to_string(level) + " (masks " + std::to_string(maskSize) + "x" + std::to_string(maskSize) +
           ", foam bubbles " + (maxFoamBubbles > 0 ? std::to_string(maxFoamBubbles) : std::string("all")) +
           ")";
}

}  // namespace game
