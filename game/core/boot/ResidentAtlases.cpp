/*
 * Loads the sprite atlases listed in Paths on Awake and keeps their handles in atlases_, passing
 * over those that fail to load.
 */
#include "game/core/boot/ResidentAtlases.h"

#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"

namespace game {

void ResidentAtlases::Awake() {
    for (const char* path : Paths) {
        if (auto atlas = eng::Resources::Load<eng::SpriteAtlas>(path)) atlases_.push_back(std::move(atlas));
    }
}

}  // namespace game
