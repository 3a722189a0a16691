#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

// Holds, for the whole run, the assets that nearly every screen and level uses: the sprite atlases
// they draw from and the glass's shaders and dirt textures. Not the materials: a level sets its own
// pictures on them, and they are cheap to read again. A scene switch drops every
// asset nothing holds once the old scene is gone, before the next one is built, so that two
// levels' pictures are never alive together; without this, each level would then decode the same
// atlases and dirt again and compile the same shaders (tens of milliseconds on a desktop, far more
// on a phone) while the player waits. An asset is held from the first frame that something has
// loaded it, so holding costs the start-up nothing, and a level's own frame, mask and view are
// never held. Lives on the run's persistent object, so the assets go with the scene, before the
// graphics context.
class ResidentAssets : public eng::Component {
    ENG_COMPONENT("ResidentAssets")
  public:
    static constexpr const char* Paths[] = {
        "Tavrin/UI",
        "Tavrin/Game",
        "Tavrin/SkinsUI",
        "Builtin/Quad",
        "Builtin/Sprite",
        "Shaders/Sprite",
        "Tavrin/Shaders/Glass",
        "Tavrin/Shaders/CoverageMeter",
        "Tavrin/Textures/grime_dust",
        "Tavrin/Textures/grime_smudges",
        "Tavrin/Textures/grime_streaks",
        "Tavrin/Textures/glass_shine",
        "Tavrin/Textures/foam_cells",
        "Tavrin/Textures/stamp_soft",
        "Tavrin/Prefabs/Effects/HintDot",
        "Tavrin/Prefabs/Effects/FireworkBurst",
    };

    static void Reflect(auto& /*t*/) {}

    void LateUpdate() override;
    // How many of the paths are held.
    size_t HeldCount() const;

  private:
    std::vector<std::shared_ptr<void>> held_[std::size(Paths)];
    // The cache's size when the paths were last looked up: they are looked up again only when
    // something was added or dropped since.
    size_t cachedWhenLooked_ = 0;
};

}  // namespace game
