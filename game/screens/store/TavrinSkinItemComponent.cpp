/*
 * Draws one skin as owned, locked or selected from the player's record, and redraws it when its
 * catalogue's change event arrives.
 */
#include "game/screens/store/TavrinSkinItemComponent.h"

#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SetActive.h"
#include "game/audio/AudioPlayer.h"
#include "game/data/config/SkinCatalog.h"
#include "game/data/player/PlayerMan.h"

namespace game {

const char* TavrinSkinItemComponent::EventName() const {
    return SkinCatalog::Of(itemType).changedEvent;
}

void TavrinSkinItemComponent::Start() {
    // The event name is read once here, so itemType must be set before Start runs.
    skinChanged_ = EventSubscription(EventName(), this, &TavrinSkinItemComponent::OnSkinChanged);
}

void TavrinSkinItemComponent::OnSkinChanged(const TTEvent& /*e*/) {
    Refresh();
}

bool TavrinSkinItemComponent::IsOwned() const {
    return skinConfig && PlayerMan::Instance()->HasSkin(skinConfig->id, itemType);
}

void TavrinSkinItemComponent::ShowSelect(bool shown) {
    eng::SetActive(spSelect, shown);
}

void TavrinSkinItemComponent::Refresh() {
    if (!skinConfig) return;
    // The mark is cleared first, so it comes back only for a skin that is both owned and current.
    ShowSelect(false);
    eng::UiImage* picture = spSkin.Get();
    if (picture) picture->sprite = eng::Resources::Load<eng::Sprite>(skinConfig->GetSprite());
    const bool owned = IsOwned();
    eng::SetActive(spSkin, owned);
    eng::SetActive(spLock, !owned);
    if (owned && PlayerMan::Instance()->GetCurrentSkinId(itemType) == skinConfig->id) ShowSelect(true);
    if (picture) picture->SetNativeSize();
}

void TavrinSkinItemComponent::SkinClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    // Also covers a missing config: IsOwned is false without one, which keeps the use of
    // skinConfig below valid.
    if (!IsOwned()) return;
    PlayerMan::Instance()->SetCurrentSkinId(skinConfig->id, itemType, true);
}

}  // namespace game
