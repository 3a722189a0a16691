#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"

namespace game {

// Holds the native ad "ads" on a screen: asked for when the screen is made, removed while any
// dialog is open above it, asked for again once the last of them has closed.
class NativeAdsComponent : public eng::Component {
    ENG_COMPONENT("NativeAdsComponent")
  public:
    static constexpr const char* Placement = "ads";

    static void Reflect(auto& t) { t.Field("offsetY", &NativeAdsComponent::offsetY); }

    void Awake() override;
    void OnDestroy() override;

    // Set on the screen that holds it.
    int32_t offsetY = 0;
    // Dialogs open above it.
    int32_t popedCount = 0;

  private:
    void OnDialogPoped(const TTEvent& e);
    void OnDialogClosed(const TTEvent& e);
    void ShowAd() const;

    EventSubscription dialogClosed_;
    EventSubscription dialogPoped_;
};

}  // namespace game
