#include "game/screens/result/WipeResultComponent.h"

#include "engine/scene/SetActive.h"
#include "engine/text/Loc.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/rules/GameMan.h"

namespace game {

WipeResultComponent* WipeResultComponent::CreateAndPop(bool success, int32_t level, Action next,
                                                       Action replay) {
    WipeResultComponent* dialog = InstantiateView<WipeResultComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWith(success, level, std::move(next), std::move(replay));
    dialog->Popup();
    return dialog;
}

void WipeResultComponent::InitWith(bool /*success*/, int32_t level, Action next, Action replay) {
    nextAction = std::move(next);
    replayAction = std::move(replay);
    AudioPlayer::Instance()->VibrateShort();

    // Bound to the manager rather than the dialog: it must run even when a button has already
    // closed the dialog and the scene is being reloaded.
    eng::Tweens::Sequence(*GameMan::Instance()).AppendInterval(FollowUpDelay).AppendCallback([] {
        GameMan* rules = GameMan::Instance();
        rules->ShowNotification();
        rules->ShowRate();
    });

    eng::SetActive(winView, true);
    eng::SetText(lblLevel, eng::Loc::Format("level_num_title", level));
    PlayEntrance();
}

void WipeResultComponent::ShowStars(int32_t earned) {
    // The drop of every star keeps its time, so the dialog's rhythm is the same for one star
    // as for three; an unearned one simply is not there to see.
    for (size_t i = 0; i < stars.size(); ++i) {
        eng::SetActive(stars[i], static_cast<int32_t>(i) < earned);
    }
}

void WipeResultComponent::ClaimClicked() {
    PlayButtonSound();
    RunAndClose(nextAction);
}

void WipeResultComponent::ReplayClicked() {
    PlayButtonSound();
    RunAndClose(replayAction);
}

void WipeResultComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

void WipeResultComponent::RunAndClose(const Action& action) {
    const eng::Ref<WipeResultComponent> self(this);
    // Copied: the action may destroy this dialog and its fields with it.
    if (const Action run = action) run();
    if (WipeResultComponent* live = self.Get()) live->Close();
}

void WipeResultComponent::PlayEntrance() {
    // Unscaled like the stack's pop-in, so the entrance plays over a stopped game clock too.
    float delay = StarsDelay;
    for (const eng::Ref<eng::SceneObject>& star : stars) {
        eng::SceneObject* object = star.Get();
        if (!object) continue;
        eng::Transform& transform = object->GetTransform();
        transform.SetLocalScale({0.0f, 0.0f, 1.0f});
        eng::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, StarSeconds)
            .SetEase(eng::Ease::OutBack)
            .SetDelay(delay)
            .SetUpdate(true);
        delay += StarInterval;
    }
    if (eng::SceneObject* next = btnNext.Get()) {
        eng::Tweens::Scale(next->GetTransform(), {NextPulseScale, NextPulseScale, 1.0f}, NextPulseSeconds)
            .SetEase(eng::Ease::InOutSine)
            .SetDelay(delay)
            .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

}  // namespace game
