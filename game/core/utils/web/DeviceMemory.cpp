#include "game/core/utils/DeviceMemory.h"

#include <emscripten.h>

namespace game {

namespace {

// A page learns the device's memory only from navigator.deviceMemory (Chrome and its kin, in
// GB, rounded and capped at 8); SDL has no count of it in a browser. Without it (Safari,
// Firefox) the answer is 0: the lightest preset.
// clang-format off
EM_JS(int, BrowserMemoryMb, (), {
    return navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0;
});
// clang-format on

}  // namespace

bool DeviceMemory::IsLowDevice() {
    return TotalMemoryMb() < LowDeviceMemoryMb;
}

int DeviceMemory::TotalMemoryMb() {
    return BrowserMemoryMb();
}

}  // namespace game
