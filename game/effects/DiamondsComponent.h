#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"
#include "game/effects/NumberAnimation.h"

namespace game {

// The diamond counter on a screen: shows the balance when the screen starts and counts up or
// down to each new balance the player record announces.
class DiamondsComponent : public eng::Component {
    ENG_COMPONENT("DiamondsComponent")
  public:
    static void Reflect(auto& t) {
        t.Field("lblDiamond", &DiamondsComponent::lblDiamond);
        t.Field("commaNum", &DiamondsComponent::commaNum);
    }

    void Start() override;

    // Set in the template.
    eng::Ref<eng::Label> lblDiamond;
    // Writes the balance with thousands commas (NumberAnimation::commaNum).
    bool commaNum = false;

  private:
    void OnUpdateDiamonds(const TTEvent& e);

    eng::Ref<NumberAnimation> numberAnimation_;
    EventSubscription updateDiamonds_;
};

}  // namespace game
