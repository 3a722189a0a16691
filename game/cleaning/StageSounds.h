#pragma once
#include <string>

namespace game {

// The stages' sounds and vibrations through the AudioPlayer, in one place so that a stage
// being torn down never brings a new player to life just to stop a sound.
class StageSounds {
  public:
    StageSounds() = delete;

    static void Play(const std::string& key);
    static void PlayLooped(const std::string& key);
    // Stops every effect of the key, if a player is alive.
    static void Stop(const std::string& key);
    static void VibrateLight();
    static void VibrateShort();
};

}  // namespace game
