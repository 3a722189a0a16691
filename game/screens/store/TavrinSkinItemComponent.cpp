#include "game/screens/store/TavrinSkinItemComponent.h"

#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioPlayer.h"
#include "game/data/config/SkinCatalog.h"
#include "game/data/player/PlayerMan.h"

namespace game {

const char* TavrinSkinItemComponent::EventName() const {
    return SkinCatalog::Of(itemType).changedEvent;
}

void TavrinSkinItemComponent::Start() {
    if (TTEventDispatcher* bus = TTEventDispatcher::Instance()) {
        bus->AddEventListener(EventName(), TTListenerSelector(this, &TavrinSkinItemComponent::OnSkinChanged));
        bus_.Reset(bus);
    }
}

void TavrinSkinItemComponent::OnDestroy() {
    if (TTEventDispatcher* bus = bus_.Get())
        bus->RemoveEventListener(EventName(),
                                 TTListenerSelector(this, &TavrinSkinItemComponent::OnSkinChanged));
}

void TavrinSkinItemComponent::OnSkinChanged(const TTEvent& /*e*/) {
    Refresh();
}

bool TavrinSkinItemComponent::IsOwned() const {
    const PlayerMan* player = PlayerMan::Instance();
    return skinConfig && player && player->HasSkin(skinConfig->id, itemType);
}

void TavrinSkinItemComponent::ShowSelect(bool shown) {
    if (eng::SceneObject* frame = spSelect.Get()) frame->SetActive(shown);
}

void TavrinSkinItemComponent::Refresh() {
    if (!skinConfig) return;
    ShowSelect(false);
    eng::UiImage* picture = spSkin.Get();
    if (picture) picture->sprite = eng::Resources::Load<eng::Sprite>(skinConfig->GetSprite());
    const bool owned = IsOwned();
    if (picture) picture->GetSceneObject().SetActive(owned);
    if (eng::SceneObject* lock = spLock.Get()) lock->SetActive(!owned);
    const PlayerMan* player = PlayerMan::Instance();
    if (owned && player && player->GetCurrentSkinId(itemType) == skinConfig->id) ShowSelect(true);
    if (picture) picture->SetNativeSize();
}

void TavrinSkinItemComponent::SkinClicked() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayEffectByKey("button");
    if (!IsOwned()) return;
    if (PlayerMan* player = PlayerMan::Instance()) player->SetCurrentSkinId(skinConfig->id, itemType, true);
}

}  // namespace game
