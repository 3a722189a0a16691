/*
 * Plays a timed reveal of a number that is fixed before the animation starts; the random values
 * are only decoration. InitWith stores the result and starts the spin, and ShowRandomMulti
 * reschedules itself until its counter runs out, then shows the result and schedules Close. The
 * caller's callback leaves through TakeCloseAction, chained behind the base dialog's own close
 * action.
 */
#include "game/dialog/luckyspin/LuckySpinComponent.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioPlayer.h"
#include "game/dialog/DialogManager.h"

namespace game {

LuckySpinComponent* LuckySpinComponent::CreateAndPop(int32_t multi, std::array<int32_t, 2> r,
                                                     Action endCallback) {
    eng::Scene* scene = eng::Services::Require<eng::Scene>("no scene to show the lucky spin in");
    if (!scene) return nullptr;
    eng::SceneObject* view = eng::Instantiate(std::string(ViewPath), scene->Find(DialogManager::CanvasName));
    if (!view) return nullptr;
    auto* dialog = view->GetComponent<LuckySpinComponent>();
    if (!dialog) {
        eng::Log::Error(std::string(ViewPath) + " has no LuckySpinComponent");
        // Without its component the view could neither animate nor close itself, so it is removed
        // instead of being left on the canvas.
        scene->DestroyImmediate(view);
        return nullptr;
    }
    dialog->InitWith(multi, r, std::move(endCallback));
    dialog->Popup();
    return dialog;
}

void LuckySpinComponent::InitWith(int32_t multi, std::array<int32_t, 2> r, Action endCallback) {
    multiNum = multi;
    range = r;
    randomEndCallback = std::move(endCallback);
    eng::Log::Info("LuckySpin: rolls to X" + std::to_string(multi) + " over [" + std::to_string(r[0]) + ", " +
                   std::to_string(r[1]) + ")");
    StartSpinAnim();
}

void LuckySpinComponent::StartSpinAnim() {
    // A restart must first stop the old chain, or two chains would both count spinCount down.
    eng::Tweens::KillTweensOf(*this);
    spinCount = Flickers;
    ShowRandomMulti();
}

void LuckySpinComponent::ShowRandomMulti() {
    // Counting down before the test makes 10 Flickers mean nine random values and then the result:
    // 9 * 0.3 = 2.7 seconds of flicker, plus one second of hold.
    --spinCount;
    AudioPlayer::Instance()->PlayEffectByKey("scatter_1");
    if (spinCount > 0) {
        // The upper bound is exclusive: a range of {2, 6} shows 2 to 5.
        Show(eng::Random::Range(range[0], range[1]));
        Schedule(FlickerSeconds, [this] { ShowRandomMulti(); });
    } else {
        Show(multiNum);
        Schedule(HoldSeconds, [this] { Close(); });
    }
}

// Moves the callback out of the member, so it is handed over once, and into a closure that no
// longer needs this dialog. The base action runs first. With neither present the answer is null,
// not an empty wrapper.
std::function<void()> LuckySpinComponent::TakeCloseAction() {
    std::function<void()> base = DialogComponent::TakeCloseAction();
    Action end = std::exchange(randomEndCallback, nullptr);
    if (!base && !end) return nullptr;
    return [base = std::move(base), end = std::move(end)] {
        if (base) base();
        if (end) end();
    };
}

void LuckySpinComponent::Schedule(float seconds, std::function<void()> next) {
    // Owned by the dialog: closing it early takes the rest of the sequence with it. Unscaled so
    // it runs over a paused game as the stack's pop-in does.
    eng::Tweens::Sequence(*this).AppendInterval(seconds).AppendCallback(std::move(next)).SetUpdate(true);
}

// Relies on spinCount having been lowered already: above zero means a flicker, zero means the
// result and its stronger kick.
void LuckySpinComponent::Show(int32_t multi) {
    eng::Label* label = lblMulti.Get();
    if (!label) return;
    label->text = "X" + std::to_string(multi);
    // Each new value kicks the number like a reel clicking over; the result kicks harder.
    eng::Transform& transform = label->GetTransform();
    // The earlier punch is ended first, so two never drive the label's scale together.
    eng::Tweens::KillTweensOf(label->GetSceneObject(), true);
    const float kick = spinCount > 0 ? FlickerKick : ResultKick;
    // Lasts 0.24 seconds, so it settles before the next value arrives at 0.3.
    eng::Tweens::PunchScale(transform, {kick, kick, 0.0f}, FlickerSeconds * 0.8f).SetUpdate(true);
}

}  // namespace game
