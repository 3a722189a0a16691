#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct EngineConfig {
    std::string title = "Tavrin";
    // Renders offscreen through SDL's "offscreen" video driver: no window, real GL.
    bool headless = false;
    // 0 picks a 9:16 window that fits the screen.
    int width = 0;
    int height = 0;
    // Where preferences, the log and the SDK's files live; empty means the user's data folder.
    std::string dataDir;
    std::optional<uint64_t> seed;
    // Every frame lasts exactly this long when set (tests), instead of the real frame time.
    float fixedFrameTime = 0;
    bool audio = true;
    bool vsync = true;
    // The game is laid out for portrait screens: a window wider than 3:4 plays it in a 9:16
    // column in its middle (ScreenColumn). Off, the whole window is the screen.
    bool portraitColumn = false;
    // Draws the screen every this many frames only (1: every frame); for headless runs that look
    // at the screen now and then (tests). A screenshot's frame is always drawn.
    int screenEvery = 1;
    // The log is also written to "tavrin.log" in the data folder (the browser's game leaves it to
    // the console: its data folder is copied to IndexedDB after every save).
    bool logFile = true;
    // Searched in order; empty means the build's generated assets, then the source assets.
    std::vector<std::string> assetRoots;
};

}  // namespace eng
