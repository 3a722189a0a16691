/*
 * Runs the offer of the awaited skin from opening to closing. Init shows the skin, a press asks
 * for a video, and the video's answer leads to Award, which updates the player's record and opens
 * the item dialog whose end closes this one. The awaited skin is read from the record at each step
 * rather than kept, so each step handles its absence itself. Two flags bar a second video request:
 * one while an answer is owed, one after the skin is given.
 */
#include "game/screens/skinreward/TavrinGetSkinComponent.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SetActive.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"

namespace game {

TavrinGetSkinComponent* TavrinGetSkinComponent::CreateAndPop(Action closeAction) {
    TavrinGetSkinComponent* dialog = InstantiateView<TavrinGetSkinComponent>(ViewPath);
    if (!dialog) {
        // Without the dialog nothing can be won; the caller still moves on.
        if (closeAction) closeAction();
        return nullptr;
    }
    dialog->Init(std::move(closeAction));
    dialog->Popup();
    return dialog;
}

void TavrinGetSkinComponent::Init(Action closeAction) {
    // Set before the lookup, so the caller's action is in place even when there is no skin to
    // show.
    SetCloseAction(std::move(closeAction));
    const std::optional<SkinConfig> cfg = AwaitedSkin();
    if (!cfg) {
        eng::Log::Warning("SkinReward: no awaited skin to offer");
        eng::SetActive(skin, false);
        return;
    }
    eng::Log::Info("SkinReward: offering skin " + std::to_string(cfg->id));
    if (eng::UiImage* image = skin.Get()) {
        image->sprite = eng::Resources::Load<eng::Sprite>(cfg->GetSprite());
    }
}

std::optional<SkinConfig> TavrinGetSkinComponent::AwaitedSkin() {
    return ConfigMan::Instance()->GetSkinConfig(PlayerMan::Instance()->player.waitSkinId, ItemType::SKIN);
}

void TavrinGetSkinComponent::WatchAdsClicked() {
    PlayButtonSound();
    if (isWatching_ || awarded_) return;
    // No video for a skin that is not there to give.
    if (!AwaitedSkin()) {
        eng::Log::Warning("SkinReward: no awaited skin, no video asked for");
        Close();
        return;
    }
    isWatching_ = true;
    eng::Log::Info("SkinReward: video asked for");
    StoreMan::Instance()->CheckAndShowRewardVideo(
        RewardName, [self = eng::Ref<TavrinGetSkinComponent>(this)](bool watched) {
            TavrinGetSkinComponent* dialog = self.Get();
            if (!dialog) return;
            // Cleared whatever the answer, so after an unwatched video the player can press again.
            dialog->isWatching_ = false;
            if (!watched) {
                eng::Log::Info("SkinReward: video not watched, nothing given");
                return;
            }
            dialog->Award();
        });
}

void TavrinGetSkinComponent::Award() {
    // Must come before SetWaitSkinId(0), which clears the id this lookup uses. The result is a
    // copy, so its id and sprite still serve the log and the item dialog afterwards.
    const std::optional<SkinConfig> cfg = AwaitedSkin();
    PlayerMan* player = PlayerMan::Instance();
    GameMan* rules = GameMan::Instance();
    if (!cfg) {
        eng::Log::Warning("SkinReward: the awaited skin is gone, nothing to give");
        Close();
        return;
    }
    // Stays set for the rest of the dialog's life; from here both buttons only play their sound.
    awarded_ = true;
    rules->OnWatchAdsSkinOwned(*cfg);
    player->SetSkinPercent(0.0f);
    player->SetWaitSkinId(0);
    eng::Log::Info("SkinReward: skin " + std::to_string(cfg->id) + " given for a video");
    GetItemComponent* item = GetItemComponent::CreateAndPop(
        cfg->GetSprite(), "+1", [self = eng::Ref<TavrinGetSkinComponent>(this)](bool /*watched*/) {
            if (TavrinGetSkinComponent* dialog = self.Get()) dialog->Close();
        });
    // No item dialog to wait for: close now rather than leave the player stuck.
    if (!item) Close();
}

void TavrinGetSkinComponent::CloseClicked() {
    PlayButtonSound();
    // While the "+1" dialog is up, its end closes this one.
    if (awarded_) return;
    eng::Log::Info("SkinReward: closed");
    Close();
}

}  // namespace game
