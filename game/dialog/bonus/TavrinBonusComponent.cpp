#include "game/dialog/bonus/TavrinBonusComponent.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/SetActive.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"

namespace game {

TavrinBonusComponent* TavrinBonusComponent::CreateAndPop(EndAction endAction) {
    TavrinBonusComponent* dialog = InstantiateView<TavrinBonusComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->Init(std::move(endAction));
    dialog->Popup();
    return dialog;
}

int TavrinBonusComponent::SectorAt(float angle) {
    // The floors descend, so the first one not above the angle wins: 6 gives sector 0, 0 gives
    // sector 1, -20 gives sector 2, and -30 passes all three and falls to sector 3.
    for (int sector = 0; sector < SectorCount - 1; ++sector) {
        if (angle >= SectorFloors[sector]) return sector;
    }
    return SectorCount - 1;
}

void TavrinBonusComponent::Awake() {
    popupOptions[DialogOption::DarkColor] = "true";
}

void TavrinBonusComponent::Start() {
    if (eng::SceneObject* needle = center.Get()) needle->GetTransform().SetLocalEulerAngles({0, 0, 0});
    rotation = 0;
    for (int i = 0; i < SectorCount; ++i) {
        const auto index = static_cast<size_t>(i);
        if (index < lblRewards.size() && index < rewards.size()) {
            eng::SetText(lblRewards[index], "+" + std::to_string(rewards[index]));
        }
        Highlight(i, false);
    }
}

void TavrinBonusComponent::Update() {
    if (stopped) return;
    // Unscaled, as the rest of the dialog: it may open over a stopped game.
    rotation += speed * eng::Time::UnscaledDeltaTime();
    // The sign is set through fabs rather than flipped, so the edge always sends the needle
    // inward. At 41 degrees and speed 150, a 0.1 s frame reaches 56, is cut to 42 and turns to
    // -150.
    if (rotation > MaxAngle) {
        rotation = MaxAngle;
        speed = -std::fabs(speed);
    } else if (rotation < -MaxAngle) {
        rotation = -MaxAngle;
        speed = std::fabs(speed);
    }
    if (eng::SceneObject* needle = center.Get()) needle->GetTransform().SetLocalEulerAngles({0, 0, rotation});
}

void TavrinBonusComponent::TapToStopClicked() {
    if (stopped) return;
    stopped = true;
    const int sector = SectorAt(rotation);
    const auto index = static_cast<size_t>(sector);
    reward = index < rewards.size() ? rewards[index] : 0;
    eng::Log::Info("Bonus: needle stops at " + std::to_string(rotation) + " degrees, sector " +
                   std::to_string(sector) + ", +" + std::to_string(reward));
    AudioPlayer* audio = AudioPlayer::Instance();
    audio->PlayEffectByKey("button");
    audio->VibrateShort();
    eng::Sequence& blink = eng::Tweens::Sequence(*this);
    for (int i = 0; i < Blinks; ++i) {
        blink.AppendCallback([this, sector] { Highlight(sector, true); }).AppendInterval(BlinkSeconds);
        blink.AppendCallback([this, sector] { Highlight(sector, false); }).AppendInterval(BlinkSeconds);
    }
    blink.AppendCallback([this] { Close(); });
    blink.SetUpdate(true);
}

std::function<void()> TavrinBonusComponent::TakeCloseAction() {
    std::function<void()> base = DialogComponent::TakeCloseAction();
    EndAction end = std::exchange(closeAction, nullptr);
    if (!base && !end) return nullptr;
    // Holds copies of everything it needs, the amount included, so it does not reach back into the
    // dialog when run. A close without a tap passes 0, the initial reward.
    return [base = std::move(base), end = std::move(end), amount = reward] {
        if (base) base();
        if (end) end(amount);
    };
}

void TavrinBonusComponent::Highlight(int sector, bool on) {
    const auto index = static_cast<size_t>(sector);
    if (index < whiteImages.size()) {
        eng::SetActive(whiteImages[index], on);
    }
    if (index < lblRewards.size()) {
        if (eng::Label* label = lblRewards[index].Get())
            label->color = on ? eng::Color::Black() : eng::Color::White();
    }
}

}  // namespace game
