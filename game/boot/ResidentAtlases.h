#pragma once
#include <iterator>
#include <memory>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/scene/Component.h"

namespace game {

// Holds the sprite atlases that nearly every screen and level draws from for the whole run.
// The level view drops every unheld asset when a level ends, and at that moment nothing holds
// the game atlas: without this, each level would decode its 2048x2048 picture again (about
// 85 ms on a desktop, far more on a phone) just to show the same dirt. An atlas is held from
// the first frame that something has loaded it, so holding costs the start-up nothing. Lives on
// the run's persistent object, so the atlases go with the scene, before the graphics context.
class ResidentAtlases : public eng::Component {
    ENG_COMPONENT("ResidentAtlases")
  public:
    static constexpr const char* Paths[] = {"Tavrin/UI", "Tavrin/Game"};

    static void Reflect(auto& /*t*/) {}

    void LateUpdate() override;
    size_t HeldCount() const;

  private:
    std::shared_ptr<eng::SpriteAtlas> held_[std::size(Paths)];
};

}  // namespace game
