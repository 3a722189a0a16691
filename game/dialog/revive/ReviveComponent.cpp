/*
 * Runs a countdown against a rewarded video and reports the outcome through the close action.
 * Update lowers the time and closes the dialog once it is below zero, unless stopped is set.
 * ContinueClicked asks for the video and sets revived when the reward comes. TakeCloseAction
 * copies that flag for the opener, so it has to be settled before Close.
 */
#include "game/dialog/revive/ReviveComponent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/SetText.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"

namespace game {

ReviveComponent* ReviveComponent::CreateAndPop(Callback reviveAction) {
    ReviveComponent* dialog = InstantiateView<ReviveComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->Init(std::move(reviveAction));
    dialog->ShowCount();
    dialog->Popup();
    return dialog;
}

void ReviveComponent::Start() {
    ShowCount();
}

void ReviveComponent::ShowCount() {
    // Truncated toward zero: from 4 the label reads 3, 2, 1, 0.
    const int shown = time > 0 ? static_cast<int>(time) : 0;
    eng::SetText(countDownText, std::to_string(shown));
}

void ReviveComponent::Update() {
    if (stopped) return;
    time -= eng::Time::DeltaTime();
    ShowCount();
    if (time < 0) {
        stopped = true;
        eng::Log::Info("ReviveComponent countdown ran out");
        Close();
    }
}

void ReviveComponent::ContinueClicked() {
    PlayButtonSound();
    // Without a ready video the countdown goes on; the request still tells the player why.
    if (AdsManager::Instance()->IsRewardVideoReady()) stopped = true;
    AppsMan* apps = AppsMan::Instance();
    // The dialog may be gone before the answer comes, so the closure holds a Ref and checks it
    // rather than keeping this. An answer without a reward leaves the dialog open, with the
    // countdown still halted if it was stopped above.
    const eng::Ref<ReviveComponent> self(this);
    apps->CheckAndShowRewardVideo(RewardName, [self](bool rewarded) {
        ReviveComponent* live = self.Get();
        if (!live || !rewarded) return;
        eng::Log::Info("ReviveComponent revive video watched");
        live->revived = true;
        live->Close();
    });
}

void ReviveComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

std::function<void()> ReviveComponent::TakeCloseAction() {
    std::function<void()> base = DialogComponent::TakeCloseAction();
    // Emptying the member keeps a second call from answering the opener twice. The closure holds
    // its own values and not this, so the callback does not depend on the component still
    // existing.
    Callback callback = std::exchange(reviveCallback, nullptr);
    const bool wasRevived = revived;
    return [base = std::move(base), callback = std::move(callback), wasRevived] {
        if (base) base();
        if (callback) callback(wasRevived);
    };
}

}  // namespace game
