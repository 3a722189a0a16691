#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"

namespace game {

// Dresses a picture in the tool skin the player wears, on start and at once whenever the chosen
// skin changes (the store open over the screen). It sits beside a sprite renderer (a cleaning
// tool in the level) or an interface image (the home screen's bottle and brush), and shows the
// tool's picture in the skin; an interface image with no tool shows the skin's card of its three
// tools (the level screen's skin button). A skin without the picture keeps the classic one.
class WornSkin : public eng::Component {
    ENG_COMPONENT("WornSkin")
  public:
    static void Reflect(auto& t) { t.Field("tool", &WornSkin::tool); }

    void Start() override;
    // Shows the skin chosen now.
    void Apply();

    // The tool's picture name in the game atlas ("scraper", "spray_bottle", "brush"); empty for
    // the card.
    std::string tool;
    int32_t shownSkinId = 0;

  private:
    void OnUpdateSkin(const TTEvent& e);
    std::string PathFor(int32_t skinId) const;

    EventSubscription updateSkin_;
};

}  // namespace game
