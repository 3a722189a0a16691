#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"

namespace game {

// The player's frame decoration (a sticker, a plant, a little animal) sitting in front of the
// level frame's bottom edge near its left corner, clear of the glass, the header and the tools. It finds the
// frame once the level is loaded and changes at once whenever the chosen decoration changes. Needs a sprite
// renderer on its object.
class FrameDecoration : public eng::Component {
    ENG_COMPONENT("FrameDecoration")
  public:
    static void Reflect(auto& t) {
        t.Field("size", &FrameDecoration::size);
        t.Field("across", &FrameDecoration::across);
        t.Field("overlap", &FrameDecoration::overlap);
        t.Field("levelNode", &FrameDecoration::levelNode);
    }

    // The level template's frame picture, under its root.
    static constexpr const char* FramePath = "foreground/frame";

    void Start() override;
    void LateUpdate() override;

    // Shows the decoration chosen now.
    void Apply();

    // Height of the decoration in world units.
    float size = 2.2f;
    // Where along the frame's bottom edge it sits, 0 at the left corner and 1 at the right.
    float across = 0.17f;
    // How much of its height lies over the frame's edge.
    float overlap = 0.3f;
    // The game scene's node the level view places the level template under.
    eng::Ref<eng::SceneObject> levelNode;
    bool placed = false;
    int32_t shownSkinId = 0;

  private:
    void OnUpdateEggSkin(const TTEvent& e);
    void Place();

    EventSubscription updateEggSkin_;
    eng::Ref<TavrinLevelComponent> level_;
};

}  // namespace game
