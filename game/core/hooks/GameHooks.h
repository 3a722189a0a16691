#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Services.h"

namespace game {

// The calls a library makes into one above it. Each library sees only those below it, so where
// the player record must report to analytics or the rules must show a dialog, the call goes
// through a hook here, and the boot binds every hook at once when it sets the run up
// (InstallGameHooks). One table for the run, kept by the engine run in its services holder: a new
// run starts from fresh hooks. A hook left unbound is done without, as each caller says.
struct GameHooks {
    // Analytics parameters in the order they are sent.
    using EventParams = nlohmann::ordered_map<std::string, std::string>;
    using ResultAction = std::function<void(bool)>;

    // The player record: AnalyseManager::TrackEvent(name, parameters, ignorePrefix), and the
    // diamonds' sound and buzz, AudioPlayer::PlayEffectByKey(key, loop, pitch, volume) and
    // AudioPlayer::VibrateShort().
    std::function<void(const std::string& name, const EventParams& parameters, bool ignorePrefix)> trackEvent;
    std::function<void(const std::string& key, bool loop, float pitch, float volume)> playEffectByKey;
    std::function<void()> vibrateShort;

    // The rules: the reward pop-up (a picture by resource path, a text such as "+500" and what to
    // run when it ends: true when it ended after a video of its own), and the notice that no
    // video can be shown right now.
    std::function<void(const std::string& spritePath, const std::string& text, ResultAction endAction)>
        rewardPopup;
    std::function<void(const std::string& rewardName)> noVideoNotice;

    // The cross-app services: a rewarded video asked for by a shared screen, shown by the rules.
    std::function<void(const std::string& rewardName, ResultAction resultAction)> rewardVideo;

    // The home screen: its skin button opens the skin store, and a confirmed leave ends the run
    // unless this says otherwise (the monkey starts the game again instead).
    std::function<void()> openStore;
    std::function<void()> leaveGame;

    // The debug panel's lose button: loses the level being played; false when none is.
    std::function<bool()> loseLevel;

    // The hooks of this run, or a table with none bound when nothing installed one (a test of a
    // single library).
    static const GameHooks& Current();
};

}  // namespace game

namespace eng {
template <>
inline constexpr bool IsRunService<game::GameHooks> = true;
}  // namespace eng
