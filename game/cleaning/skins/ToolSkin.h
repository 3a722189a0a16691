#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/events/TTEvent.h"
#include "game/core/events/TTEventDispatcher.h"

namespace game {

// Dresses a cleaning tool's picture in the player's tool skin: on start, and at once whenever
// the chosen skin changes. Sits on the object with the tool's sprite renderer; the classic skin
// (1) is the game atlas's own art, every other skin the tool's picture in its own atlas page
// ("SkinTools7" for skin 7).
class ToolSkin : public eng::Component {
    ENG_COMPONENT("ToolSkin")
  public:
    static void Reflect(auto& t) { t.Field("tool", &ToolSkin::tool); }

    void Start() override;
    void OnDestroy() override;

    // Shows the skin chosen now.
    void Apply();

    // The tool's picture name in the game atlas ("scraper", "spray_bottle", "brush").
    std::string tool;
    int32_t shownSkinId = 0;

  private:
    void OnUpdateSkin(const TTEvent& e);

    eng::Ref<TTEventDispatcher> bus_;
};

}  // namespace game
