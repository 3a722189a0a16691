#include "game/boot/ResidentAssets.h"

#include "engine/resources/Resources.h"

namespace game {

void ResidentAssets::LateUpdate() {
    const size_t cached = eng::Resources::CachedCount();
    if (cached == cachedWhenLooked_) return;
    cachedWhenLooked_ = cached;
    // Only what is cached already: loading here would move the decode into the start-up.
    for (size_t i = 0; i < std::size(Paths); ++i) held_[i] = eng::Resources::CachedAt(Paths[i]);
}

size_t ResidentAssets::HeldCount() const {
    size_t count = 0;
    for (const auto& assets : held_) count += !assets.empty();
    return count;
}

}  // namespace game
