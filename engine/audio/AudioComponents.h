#pragma once

namespace eng {

// Makes the audio components known to templates ("AudioSource").
void RegisterAudioComponents();

}  // namespace eng
