/*
 * Judges the device by the RAM SDL reports; exactly 4000 is not low.
 */
#include "game/core/utils/DeviceMemory.h"

#include <SDL.h>

namespace game {

bool DeviceMemory::IsLowDevice() {
    return TotalMemoryMb() < LowDeviceMemoryMb;
}

int DeviceMemory::TotalMemoryMb() {
    return SDL_GetSystemRAM();
}

}  // namespace game
