#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineConfig.h"

// The game's command-line flags.
struct CommandLine {
    eng::EngineConfig engine;
    int64_t frames = 0;  // 0: run until closed
    std::string screenshot;
    std::string scene = "Boot";
    int32_t level = 0;  // 0: the player's stored level
    bool autoplay = false;
    std::string dialog;  // a dialog of the catalogue to open over the level screen
    bool help = false;
    std::string error;  // set when the flags could not be read

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
