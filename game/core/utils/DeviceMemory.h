#pragma once

namespace game {

// How much memory the device has, for choosing the graphics preset.
class DeviceMemory {
  public:
    static constexpr int LowDeviceMemoryMb = 4000;

    // The device has less memory than the full presets need.
    static bool IsLowDevice();
    static int TotalMemoryMb();
};

}  // namespace game
