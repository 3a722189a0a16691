/*
 * Picks a new temporary folder name and fills in the fixed settings that an engine run starts
 * from.
 */
#include "bench/game/BareEngine.h"

#include <stdlib.h>

#include <filesystem>

std::optional<std::string> BareEngine::MakeScratchFolder() {
    // mkdtemp replaces the six trailing X characters in place, so the string must be writable and
    // holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return pattern;
}

eng::EngineConfig BareEngine::Config(int width, int height, const std::string& dataDir) {
    eng::EngineConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    config.dataDir = dataDir;
    config.seed = 1;
    config.fixedFrameTime = 1.0f / 60.0f;
    config.audio = false;
    return config;
}
