#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/constants/AppSettings.h"

namespace game {

// The app-level values a run changes as it goes: app selection sets the prefixes and the app's
// name, the server configuration the ad intervals and the cross-promotion switches, the desktop's
// flags the testers' tools and the server to ask. Every engine run starts from these values.
struct AppRunValues {
    // Folder prefix of every asset loaded by path.
    std::string gamePrefix = "Tavrin/";
    // Prefix of scene names and of prefixed analytics events.
    std::string scenePrefix = "Tavrin_";
    // The app's name in analytics parameters and ad calls.
    std::string currentGameName = "Tavrin";
    // Seconds between interstitials.
    int32_t defaultAdsInterval = 30;
    int32_t longAdsInterval = 50;
    // Cross-promotion switches from the server configuration.
    bool isUnion = false;
    bool noUnion = false;
    // The testers' tools (the level screen's clear button): never on for a player; the desktop
    // turns them on with --debug and in debug builds.
    bool debugTools = false;
    // The build's settings, read from the settings asset on first use.
    std::optional<AppSettings> settings;
};

}  // namespace game
