#pragma once

namespace game {

// Registers the audio components that templates and scenes name.
void RegisterAudioComponents();

}  // namespace game
