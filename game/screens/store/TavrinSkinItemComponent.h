#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/ItemType.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// One cell of the skin store: the skin's picture when it is owned (a tap puts it on), a lock
// when it is not, and a frame around the chosen one. Redraws itself whenever the chosen skin of
// its kind changes.
class TavrinSkinItemComponent : public eng::Component {
    ENG_COMPONENT("TavrinSkinItemComponent")
  public:
    static void Reflect(auto& t) {
        t.Field("spSelect", &TavrinSkinItemComponent::spSelect);
        t.Field("spSkin", &TavrinSkinItemComponent::spSkin);
        t.Field("spLock", &TavrinSkinItemComponent::spLock);
        t.Method("SkinClicked", &TavrinSkinItemComponent::SkinClicked);
    }

    void Start() override;

    // Shows the cell's skin as the player record has it now.
    void Refresh();
    void SkinClicked();
    void ShowSelect(bool shown);
    bool IsOwned() const;

    ItemType itemType = ItemType::SKIN;
    // Set in the template.
    eng::Ref<eng::SceneObject> spSelect;
    eng::Ref<eng::UiImage> spSkin;
    eng::Ref<eng::SceneObject> spLock;
    std::optional<SkinConfig> skinConfig;
    // Index of the skin within its page.
    int32_t itemIndex = 0;

  private:
    void OnSkinChanged(const TTEvent& e);
    const char* EventName() const;

    EventSubscription skinChanged_;
};

}  // namespace game
