#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineConfig.h"

// The game's command-line flags.
struct CommandLine {
    static constexpr const char* FirstScene = "Boot";
#ifdef NDEBUG
    static constexpr bool DebugBuild = false;
#else
    static constexpr bool DebugBuild = true;
#endif

    eng::EngineConfig engine;
    int64_t frames = 0;  // 0: run until closed
    std::string screenshot;
    std::string scene = FirstScene;
    int32_t level = 0;  // 0: the player's stored level
    bool autoplay = false;
    bool sdkLog = false;  // the SDK's calls as debug lines in the log
    // The testers' tools on the level screen (its clear button); always on in a debug build.
    bool debug = DebugBuild;
    double monkeySeconds = 0;  // 0: no monkey run
    // Opens the skin store on this tab ("tools" or "decor") once the level screen is up.
    std::string store;
    // Set (and saved) before the game opens, as the debug panel would: -1 leaves it.
    int32_t diamonds = -1;
    // Tool skins and frame decorations owned (saved); the last of each list is put on.
    std::vector<int32_t> skins;
    std::vector<int32_t> decors;
    std::string serverUrl;  // empty: the data folder's settings.json, else Config/Settings
    std::string dialog;     // a dialog of the catalogue to open over the level screen
    bool help = false;
    std::string error;  // set when the flags could not be read

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
