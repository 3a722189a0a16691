/*
 * Gathers the audio and animation component registrations behind one call.
 */
#include "engine/app/EngineTypes.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"

namespace eng {

void RegisterEngineTypes() {
    RegisterAudioComponents();
    RegisterAnimComponents();
}

}  // namespace eng
