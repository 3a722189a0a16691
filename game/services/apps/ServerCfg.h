#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The server configuration: a static JSON object that tunes the ad pacing. Missing members read
// as 0 and false.
struct ServerCfg {
    int32_t longInterval = 0;
    int32_t shortInterval = 0;
    bool union3 = false;
    bool noUnion3 = false;

    // None, with the reason in *why, when the text is not a JSON object.
    static std::optional<ServerCfg> Parse(const std::string& text, std::string* why);
};

}  // namespace game
