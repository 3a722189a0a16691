#pragma once
#include <optional>
#include <string>

#include "engine/app/EngineConfig.h"

// The engine alone, for the workloads measured without the game: headless at a fixed 1/60 s
// frame, silent, seeded, in a data folder of its own.
struct BareEngine {
    // A fresh folder under the system's temporary folder, or none when it cannot be made.
    static std::optional<std::string> MakeScratchFolder();
    static eng::EngineConfig Config(int width, int height, const std::string& dataDir);
};
