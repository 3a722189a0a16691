/*
 * Shows an item's picture and text in one of two reward dialogs: a plain one, and one whose button
 * asks for a rewarded video. Each factory makes its own view, fills it through the matching
 * InitWith and then pops it up, returning null when there is no view. The video's answer sets
 * watched and closes the dialog, and TakeCloseAction passes that flag to the caller's end action.
 * The banner is asked for in Awake and given back in OnDestroy.
 */
#include "game/dialog/reward/GetItemComponent.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"

namespace game {

GetItemComponent* GetItemComponent::CreateAndPop(const std::string& sprite, const std::string& count,
                                                 EndAction endAction, float spriteScale) {
    GetItemComponent* dialog = InstantiateView<GetItemComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWith(sprite, count, std::move(endAction), spriteScale);
    dialog->Popup();
    return dialog;
}

GetItemComponent* GetItemComponent::CreateAndPopWatchAds(const std::string& sprite, const std::string& desc,
                                                         const std::string& buttonDesc, float spriteScale,
                                                         const std::string& rewardName, EndAction endAction,
                                                         const std::string& audioName) {
    GetItemComponent* dialog = InstantiateView<GetItemComponent>(WatchAdsViewPath);
    if (!dialog) return nullptr;
    dialog->InitWith(sprite, desc, buttonDesc, spriteScale, rewardName, audioName, std::move(endAction));
    dialog->Popup();
    return dialog;
}

void GetItemComponent::Awake() {
    AdsManager::Instance()->ShowBannerForDialog(BannerPlacement, *this);
}

// Placement and owner must match those given in Awake, as they are what ties the banner to this
// dialog.
void GetItemComponent::OnDestroy() {
    AdsManager::Instance()->RemoveBannerForDialog(BannerPlacement, *this);
}

void GetItemComponent::InitWith(const std::string& sprite, const std::string& desc, EndAction action,
                                float spriteScale) {
    ShowItem(sprite, desc, spriteScale);
    endAction = std::move(action);
    AudioPlayer::Instance()->PlayEffectByKey("get_items");
}

// The reward name is kept until the ads button is tapped, when it goes out with the video request.
// The sound key is the caller's here, while the plain form has a fixed one.
void GetItemComponent::InitWith(const std::string& sprite, const std::string& desc,
                                const std::string& buttonDesc, float spriteScale, const std::string& name,
                                const std::string& audioName, EndAction action) {
    ShowItem(sprite, desc, spriteScale);
    endAction = std::move(action);
    rewardName = name;
    eng::SetText(buttonText, buttonDesc);
    AudioPlayer::Instance()->PlayEffectByKey(audioName);
}

void GetItemComponent::ShowItem(const std::string& sprite, const std::string& desc, float spriteScale) {
    // Set before the picture is looked up, so a template without one still shows its text.
    eng::SetText(itemCount, desc);
    eng::UiImage* image = itemImage.Get();
    if (!image) return;
    // The sprite has to be in place before the native size is taken from it. A picture of 200 by
    // 100 with a spriteScale of 0.5 then shows at 100 by 50.
    image->sprite = eng::Resources::Load<eng::Sprite>(sprite);
    // The picture at its own pixel size, scaled as a whole.
    image->SetNativeSize();
    image->GetSceneObject().GetTransform().SetLocalScale({spriteScale, spriteScale, 1.0f});
}

void GetItemComponent::OkClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    Close();
}

void GetItemComponent::CloseClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    Close();
}

void GetItemComponent::OnWatchAdsClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    // Once a video has earned the reward, another tap only closes the dialog and asks for no
    // second video.
    if (watched) {
        Close();
        return;
    }
    // The dialog may be gone when the answer comes, hence the Ref in place of this. Without a
    // reward nothing changes: the dialog stays open and the button can be tapped again.
    AppsMan::Instance()->CheckAndShowRewardVideo(rewardName,
                                                 [self = eng::Ref<GetItemComponent>(this)](bool rewarded) {
                                                     GetItemComponent* dialog = self.Get();
                                                     if (!dialog || !rewarded) return;
                                                     // Set before Close, because TakeCloseAction copies
                                                     // the flag and a later change would not reach the
                                                     // caller.
                                                     dialog->watched = true;
                                                     dialog->Close();
                                                 });
}

// The caller hears the flag as it stands at this call: true after a rewarded video, false when OK
// or close ends the dialog without one. Moving endAction out keeps it from being handed over
// twice.
std::function<void()> GetItemComponent::TakeCloseAction() {
    std::function<void()> base = DialogComponent::TakeCloseAction();
    EndAction end = std::exchange(endAction, nullptr);
    return [base = std::move(base), end = std::move(end), watchedNow = watched] {
        if (base) base();
        if (end) end(watchedNow);
    };
}

}  // namespace game
