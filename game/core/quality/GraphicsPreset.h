#pragma once
#include <cstdint>
#include <string>

namespace game {

// What the device's memory lets the renderer spend. Phones with little memory get smaller
// cleaning masks (each mask is a render target the meters read back) and keep fewer foam
// bubbles alive in the spray stage. The run's preset is kept by GraphicsQuality.
struct GraphicsPreset {
    static constexpr int32_t LowMaxMemoryMb = 2048;
    static constexpr int32_t MiddleMaxMemoryMb = 3096;

    int32_t level = 5;
    // Width and height in pixels of the glass and cleaner masks.
    int32_t maskSize = 512;
    // Foam bubbles kept in the scene while spraying; older ones go once their foam is in the
    // mask. 0: no limit.
    int32_t maxFoamBubbles = 0;

    // 0 up to 2048 MB, 3 up to 3096 MB, 5 above.
    static GraphicsPreset ForMemory(int32_t memoryMb);
    static GraphicsPreset ForLevel(int32_t level);

    std::string Describe() const;
};

}  // namespace game
