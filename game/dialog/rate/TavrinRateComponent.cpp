/*
 * Pops a rating dialog from its template and handles its two buttons. Both play the click sound
 * and close, and a service with no instance is skipped without stopping the steps after it.
 */
#include "game/dialog/rate/TavrinRateComponent.h"

#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/sharing/ShareManager.h"

namespace game {
namespace {

void PlayButton() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayEffectByKey("button");
}

}  // namespace

TavrinRateComponent* TavrinRateComponent::CreateAndPop() {
    TavrinRateComponent* dialog = InstantiateView<TavrinRateComponent>(ViewPath);
    if (dialog) dialog->Popup();
    return dialog;
}

void TavrinRateComponent::On5StarClicked() {
    PlayButton();
    if (ShareManager* share = ShareManager::Instance()) share->OpenMarket(AppConstant::StorePackageId());
    // Marked on the tap itself: nothing here learns whether a rating was really left.
    if (PlayerMan* player = PlayerMan::Instance()) player->SetRated();
    Close();
}

void TavrinRateComponent::CloseClicked() {
    PlayButton();
    Close();
}

}  // namespace game
