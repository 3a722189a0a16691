#pragma once
#include <string>

namespace plat {

// How the desktop SDK behaves, from "sdk_settings.json" in the data folder, so that a developer
// can try the game's no-ad and tablet paths without a device.
struct SdkSettings {
    static constexpr const char* FileName = "sdk_settings.json";

    bool interstitialReady = true;
    bool rewardedReady = true;
    // Whether showing a ready ad finds one to play (false: the show fails at once).
    bool fill = true;
    bool tablet = false;
    bool notch = false;
    float adSeconds = 5.0f;

    // Defaults for a missing file; a malformed file, or a member of the wrong type, is logged
    // and leaves the defaults in place.
    static SdkSettings Load(const std::string& path);
};

}  // namespace plat
