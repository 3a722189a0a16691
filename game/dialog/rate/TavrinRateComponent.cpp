/*
 * Pops up the rating request and answers its two buttons; both play the click sound and close the
 * dialog, and the five-star one goes to the market first.
 */
#include "game/dialog/rate/TavrinRateComponent.h"

#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/sharing/ShareManager.h"

namespace game {
namespace {

void PlayButton() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
}

}  // namespace

TavrinRateComponent* TavrinRateComponent::CreateAndPop() {
    TavrinRateComponent* dialog = InstantiateView<TavrinRateComponent>(ViewPath);
    if (dialog) dialog->Popup();
    return dialog;
}

void TavrinRateComponent::On5StarClicked() {
    PlayButton();
    ShareManager::Instance()->OpenMarket(AppConstant::StorePackageId());
    // The tap alone counts as a rating: nothing here waits for what the player does in the market.
    PlayerMan::Instance()->SetRated();
    Close();
}

void TavrinRateComponent::CloseClicked() {
    PlayButton();
    Close();
}

}  // namespace game
