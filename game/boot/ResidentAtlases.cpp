#include "game/boot/ResidentAtlases.h"

#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"

namespace game {

void ResidentAtlases::LateUpdate() {
    for (size_t i = 0; i < std::size(Paths); ++i) {
        // Only what is cached already: loading here would move the decode into the start-up.
        if (!held_[i] && eng::Resources::IsCached<eng::SpriteAtlas>(Paths[i]))
            held_[i] = eng::Resources::Load<eng::SpriteAtlas>(Paths[i]);
    }
}

size_t ResidentAtlases::HeldCount() const {
    size_t count = 0;
    for (const auto& atlas : held_) count += atlas != nullptr;
    return count;
}

}  // namespace game
