#pragma once
#include <cstdint>

namespace game {

// Pacing of one ad place.
struct AdPlaceInfo {
    // Milliseconds that must pass between two interstitials of the place: 64 bits, so any interval
    // in seconds the server can send fits.
    int64_t interval = 0;
    // When an interstitial of the place last started or finished, in game-clock milliseconds.
    int64_t lastShowTime = 0;
};

}  // namespace game
