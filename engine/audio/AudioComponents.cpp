/*
 * Registers AudioSource, the one component type added here, in the shared registry.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

void RegisterAudioComponents() {
    TypeRegistry::Instance().Register<AudioSource>();
}

}  // namespace eng
