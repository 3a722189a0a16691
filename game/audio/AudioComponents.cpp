/*
 * Enters ScreenMusic, and no other audio component, in the shared type registry.
 */
#include "game/audio/AudioComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/audio/ScreenMusic.h"

namespace game {

void RegisterAudioComponents() {
    eng::TypeRegistry::Instance().Register<ScreenMusic>();
}

}  // namespace game
