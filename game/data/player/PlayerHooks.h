#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// How the player record reaches analytics and the reward feedback. Those services sit in
// layers that themselves read the record, so the app hands them over at boot instead of the
// record depending on them; each field takes the same arguments as the call it stands for.
struct PlayerHooks {
    // Parameters in the order they are sent.
    using EventParams = nlohmann::ordered_map<std::string, std::string>;

    // AnalyseManager::TrackEvent(name, parameters, ignorePrefix).
    std::function<void(const std::string& name, const EventParams& parameters, bool ignorePrefix)> trackEvent;
    // AudioPlayer::PlayEffectByKey(key, loop, pitch, volume).
    std::function<void(const std::string& key, bool loop, float pitch, float volume)> playEffectByKey;
    // AudioPlayer::VibrateShort().
    std::function<void()> vibrateShort;
};

}  // namespace game
