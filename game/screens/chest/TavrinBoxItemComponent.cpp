/*
 * Takes one chest from closed to opened. A tap has to pass the key count, the room's claim state
 * and the chest's own flag; then a reward is drawn, a key is spent, the reward is shown and the
 * room is told. The key count lives in GameMan, so the chests share it. Showing a reward also
 * books it: diamonds go onto a running gift total, and other types are claimed through StoreMan.
 */
#include "game/screens/chest/TavrinBoxItemComponent.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SetActive.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/dialog/DialogComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"

namespace game {

void TavrinBoxItemComponent::ShowClosed() {
    opened = false;
    data.reset();
    eng::SetActive(ndItem, false);
    eng::SetActive(ndBox, true);
}

void TavrinBoxItemComponent::BoxClicked() {
    GameMan* rules = GameMan::Instance();
    // The chest reports to the room it stands in.
    TavrinBoxComponent* room = GetSceneObject().GetComponentInParent<TavrinBoxComponent>();
    // No key, an open chest, or the room already paying out: only the click.
    if (!room || opened || rules->currentKeyCount <= 0 || room->isClaiming) {
        DialogComponent::PlayButtonSound();
        return;
    }
    // The draw comes before the key is spent, so an empty draw costs nothing and leaves the chest
    // closed.
    std::optional<BoxConfig> reward = rules->RandomBox();
    if (!reward) {
        DialogComponent::PlayButtonSound();
        return;
    }
    rules->currentKeyCount -= 1;
    // Set before the reward is shown and the event goes out, so a tap from here on only clicks.
    opened = true;
    eng::SetActive(ndItem, true);
    data = std::move(reward);
    ShowReward(*data);

    eng::Log::Info("ChestRoom: chest " + GetSceneObject().Name() + " opened on " + data->Describe() +
                   ", keys left: " + std::to_string(rules->currentKeyCount));

    AudioPlayer::Instance()->PlayEffectByKey(OpenSound);
    TTEventDispatcher::Instance()->DispatchEvent(Tavrin::Constant::OpenKeyBox);
    if (auto* animator = GetSceneObject().GetComponent<eng::Animator>()) animator->SetTrigger(OpenTrigger);
    // The room hears last, when the key count, the flag and data already hold their new values.
    room->OnChestOpened(GetTransform().Position(), *data);
}

void TavrinBoxItemComponent::ShowReward(const BoxConfig& reward) {
    eng::UiImage* picture = sprItem.Get();
    if (picture) {
        picture->sprite = eng::Resources::Load<eng::Sprite>(reward.GetSprite());
        picture->SetNativeSize();
    }
    eng::SetText(lbCount, CountText(reward.count));
    if (reward.type == ItemType::DIAMOND) {
        if (picture) picture->GetTransform().SetLocalScale({1, 1, 1});
        // Only the gift total grows here; this method does not touch the player's balance.
        GameMan::Instance()->giftDiamonds += reward.count;
        return;
    }
    if (picture) {
        picture->GetTransform().SetLocalScale({SkinScale, SkinScale, 1});
        if (auto* rect = picture->GetSceneObject().GetComponent<eng::RectTransform>()) {
            // Subtracting from y lowers the picture, by 20 units with the present SkinDrop.
            rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0, SkinDrop));
        }
    }
    eng::SetActive(lbCount, false);
    StoreMan::Instance()->ClaimBoxReward(reward);
}

}  // namespace game
